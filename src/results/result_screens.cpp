/*
 * Registers a maker for each of the three result screens, so the screen host can build frmlump,
 * frmperio or frmparti by id.
 */
#include "results/result_screens.h"

#include "frame/screen.h"
#include "results/frmlump.h"
#include "results/frmparti.h"
#include "results/frmperio.h"

void add_result_screens()
{
    screens::add_maker(screen_id::frmlump, []() -> Screen& { return form<frmlump>(); });
    screens::add_maker(screen_id::frmperio, []() -> Screen& { return form<frmperio>(); });
    screens::add_maker(screen_id::frmparti, []() -> Screen& { return form<frmparti>(); });
}
