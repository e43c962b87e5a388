#include "frame/close_all.h"

#include "core/codes.h"
#include "core/module1.h"
#include "frame/mdifrmd.h"
#include "frame/screen.h"

namespace {
// Whether Close unloads the screen itself: a result screen only when it is
// the one of the method, the length screen only for the periodic methods.
bool closes_with_method(screen_id id, method_code method)
{
    switch (id) {
    case screen_id::frmlump:
        return method == method_code::lump_sum;
    case screen_id::frmperio:
        return method == method_code::periodic;
    case screen_id::frmparti:
        return method == method_code::partial_lump_sum;
    case screen_id::frmdist3:
        return method == method_code::periodic || method == method_code::partial_lump_sum;
    default:
        return true;
    }
}
} // namespace

void close_all()
{
    const method_code method = module1().method;
    for (screen_id id : all_screen_ids)
        if (closes_with_method(id, method))
            screens::unload_named(id);
    // The main window unloads every screen still in it.
    main_window().unload();
}
