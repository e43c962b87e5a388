// Before the window system starts: is there a display to show the program
// on? Without one Qt would abort with a message meant for developers, so the
// program says in one plain line what it needs and how to try it headless.
#pragma once

#include <functional>
#include <string>

// Reads one environment variable; nullptr when it is not set.
using EnvReader = std::function<const char*(const char*)>;

// True where the program has somewhere to show its windows: a display
// (DISPLAY or WAYLAND_DISPLAY, not empty), or a platform asked for by name
// (QT_QPA_PLATFORM, or a "-platform name" argument), or an X display named
// by "-display name".
bool window_system_given(int argc, const char* const* argv, const EnvReader& env);

// The line the program prints when there is none; `program` is the path of
// the program (executable_path). It names a command that starts it in a
// virtual display: the start script beside its build folder, where there
// is one, else the program itself.
std::string no_display_notice(const std::string& program);

// The path of the running program (`argv0` where the system does not tell).
std::string executable_path(const char* argv0);
