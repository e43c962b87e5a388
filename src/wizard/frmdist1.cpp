#include "wizard/frmdist1.h"

#include "core/module1.h"

frmdist1::frmdist1(QWidget* parent) : Screen(parent) {}

void frmdist1::Form_Load()
{
    module1().set_form_size();
    apply_form_size();
}
