#include "wizard/wizard_screens.h"

#include "frame/screen.h"
#include "wizard/frmdist.h"
#include "wizard/frmdist1.h"
#include "wizard/frmdist2.h"
#include "wizard/frmdist3.h"
#include "wizard/frmdnote.h"
#include "wizard/frmdrate.h"

// Registers one maker per wizard screen id with the screen host. Each maker returns the form<T>()
// instance of its screen, so opening a screen by id reaches that same instance.
void add_wizard_screens()
{
    screens::add_maker(screen_id::frmdist, []() -> Screen& { return form<frmdist>(); });
    screens::add_maker(screen_id::frmdist1, []() -> Screen& { return form<frmdist1>(); });
    screens::add_maker(screen_id::frmdist2, []() -> Screen& { return form<frmdist2>(); });
    screens::add_maker(screen_id::frmdist3, []() -> Screen& { return form<frmdist3>(); });
    screens::add_maker(screen_id::frmdnote, []() -> Screen& { return form<frmdnote>(); });
    screens::add_maker(screen_id::frmdrate, []() -> Screen& { return form<frmdrate>(); });
}
