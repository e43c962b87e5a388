#include "frame/display_check.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

bool set(const EnvReader& env, const char* name)
{
    const char* v = env(name);
    return v != nullptr && *v != '\0';
}

// `text` as one word of a shell command line.
std::string shell_word(const std::string& text)
{
    if (!text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+")
                             == std::string::npos)
        return text;
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A command that starts the program in a virtual display.
std::string headless_command(const std::string& program)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!program.empty()) {
        // The program's own start script, where the program sits in its
        // build folder: it gives the run a runtime folder of its own.
        const fs::path script = fs::absolute(program, ec).parent_path().parent_path() / "scripts" / "run.sh";
        if (!ec && fs::is_regular_file(script, ec))
            return "xvfb-run -a bash " + shell_word(script.string());
    }
    return "xvfb-run -a " + shell_word(program.empty() ? std::string("odyx") : program);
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
           "to try it without one, run: "
           + headless_command(program);
}

std::string executable_path(const char* argv0)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec)
        return self.string();
    return argv0 ? std::string(argv0) : std::string();
}
