#include "wizard/frmdist3.h"

#include "core/module1.h"

frmdist3::frmdist3(QWidget* parent) : Screen(parent) {}

void frmdist3::Form_Load()
{
    module1().set_form_size();
    apply_form_size();
}
