#include "wizard/frmdrate.h"

#include "core/module1.h"

frmdrate::frmdrate(QWidget* parent) : Screen(parent) {}

void frmdrate::Form_Load()
{
    module1().set_form_size();
    apply_form_size();
}
