#include "wizard/frmdist2.h"

#include "core/module1.h"

frmdist2::frmdist2(QWidget* parent) : Screen(parent) {}

void frmdist2::Form_Load()
{
    module1().set_form_size();
    apply_form_size();
}
