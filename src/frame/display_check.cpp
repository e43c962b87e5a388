#include "frame/display_check.h"

#include <string_view>

namespace {

bool set(const EnvReader& env, const char* name)
{
    const char* v = env(name);
    return v != nullptr && *v != '\0';
}

} // namespace

bool window_system_given(int argc, const char* const* argv, const EnvReader& env)
{
    if (set(env, "DISPLAY") || set(env, "WAYLAND_DISPLAY") || set(env, "QT_QPA_PLATFORM"))
        return true;
    // Qt reads "-platform name" and the X display "-display name", and the
    // same with two dashes.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg == "-platform" || arg == "-display")
            return true;
    }
    return false;
}

std::string no_display_notice(const std::string& program)
{
    return "OD/YX needs a graphical display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty); "
           "to try it without one, run: xvfb-run -a "
           + (program.empty() ? std::string("odyx") : program);
}
