// Starting without a display: the program says what it needs in one plain
// line and ends with status 1, before the window system is touched.
#include "frame/display_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <map>
#include <string>
#include <vector>

namespace {

// Each case gives environment variables and extra arguments, and window_system_given must say
// whether they name a display or a platform. A name with an empty text counts as unset, a
// "-platform" with no name after it is not enough, and arguments unrelated to the window system
// give false.
TEST(DisplayCheck, ADisplayOrAPlatformAskedForIsEnough)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::vector<const char*> args;
        bool given;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}, false},
        {"X display", {{"DISPLAY", ":0"}}, {}, true},
        {"Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {"platform named", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, true},
        {"empty texts count as unset", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, {}, false},
        {"-platform argument", {}, {"-platform", "offscreen"}, true},
        {"--platform argument", {}, {"--platform", "vnc"}, true},
        {"-display argument", {}, {"-display", ":1"}, true},
        {"-platform without a name", {}, {"-platform"}, false},
        {"other arguments", {}, {"-style", "fusion"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first entry is the program name, as in a real argv, so the tested arguments start at
        // index 1 and argc counts the name too.
        std::vector<const char*> argv{"odyx"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Returns nullptr for a name the case does not set, so an unset variable can be told apart
        // from one set to an empty text. The pointer comes from the case's own string, which lives
        // for the whole loop body.
        const auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(window_system_given(static_cast<int>(argv.size()), argv.data(), env), c.given);
    }
}

TEST(DisplayCheck, TheProgramSaysItNeedsADisplayAndEndsWithStatusOne)
{
    // Starting from the full system environment keeps PATH and the rest, and removing only the
    // three names the check reads leaves the child with no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(env);
    // The expected notice is built from this same resolved path, so the program's own text and the
    // test's text must agree character for character.
    const QString program = QFileInfo(QStringLiteral(ODYX_BUILD_DIR "/odyx")).canonicalFilePath();
    p.start(program, {});
    // Waits up to 60 seconds; the test stops here if the program does not end, because every later
    // check reads its finished output.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    // The whole error output must be exactly the notice and one newline, that is, a single line.
    EXPECT_EQ(err.toStdString(), no_display_notice(program.toStdString()) + "\n");
    EXPECT_TRUE(err.contains(QLatin1String("needs a graphical display"))) << err.toStdString();
    // The command it names works as written: the start script of the
    // project, where the program was built in its build folder.
    const QString script = QFileInfo(QFileInfo(program).absolutePath() + QStringLiteral("/../scripts/run.sh"))
                               .absoluteFilePath();
    // Example: a program at /p/build/odyx gives /p/build/../scripts/run.sh, which is cleaned to
    // /p/scripts/run.sh and run with bash. Without that script the program itself is named.
    const QString command = QFileInfo::exists(script)
                                ? QStringLiteral("xvfb-run -a bash ") + QDir::cleanPath(script)
                                : QStringLiteral("xvfb-run -a ") + program;
    EXPECT_TRUE(err.endsWith(QStringLiteral("run: ") + command + QLatin1Char('\n'))) << err.toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}

} // namespace
