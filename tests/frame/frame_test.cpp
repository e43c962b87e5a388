/*
 * Drives the program's frame through start-up, screen changes, shutdown and the help window, using
 * the real start-up path in a ProgramFolder. Each fixture test starts up first and clears any
 * modal hook afterwards, and that hook is how message boxes are read and answered. Shutdown order
 * is read from screens::unload_log, which is cleared just before the step under test so that only
 * that step's unloads appear. The start-up failure tests run outside the fixture, because there
 * start_up must fail. They prove the order of events with a paint counter or a pending database
 * check.
 */
#include "core/db_fixture.h"
#include "frame/inputs.h"
#include "frame/close_all.h"
#include "frame/frmmsg.h"
#include "frame/frmodyxd.h"
#include "frame/help.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "core/module1.h"
#include "frame/screen.h"
#include "frame/twips.h"
#include "support/program_folder.h"
#include "support/startup.h"
#include "wizard/frmdist.h"

#include <QApplication>
#include <QLabel>
#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An assertion failure here stops the test before its body runs.
        ASSERT_TRUE(start_up());
    }
    void TearDown() override { clear_modal_hook(); }
    // Members are built before SetUp, so the folder exists when start_up runs. Built with no
    // argument, it places the database, which the folder(false) case below leaves out.
    ProgramFolder folder;
};

TEST_F(FrameTest, StartupShowsStartScreenAndOpensDatabase)
{
    frmodyxd& start = form<frmodyxd>();
    EXPECT_TRUE(start.loaded());
    EXPECT_TRUE(start.isVisible());
    EXPECT_EQ(main_window().windowTitle(), "OD/YX");
    // tw converts twips to pixels. The start screen covers the 8685 by 6800 twip standard screen
    // at the client origin.
    EXPECT_EQ(start.geometry(), QRect(0, 0, tw(8685), tw(6800)));
    // The client area holds a whole standard screen.
    EXPECT_GE(main_window().centralWidget()->width(), tw(8685));
    EXPECT_GE(main_window().centralWidget()->height(), tw(6800));
    const Module1& m = module1();
    EXPECT_EQ(m.fee, 80);
    EXPECT_EQ(m.in_lastyear, 0);
    EXPECT_EQ(m.helpfile, folder.path("tervik.html"));
    EXPECT_TRUE(m.rslifexp && m.rsjoinlife && m.rsrate && m.rsschedule && m.rstervik);
    // mdileft and mditop hold the main window's position in twips.
    EXPECT_EQ(m.mdileft, to_twips(main_window().pos().x()));
    EXPECT_EQ(m.mditop, to_twips(main_window().pos().y()));
    EXPECT_EQ(start.lblodyx[0]->text(), "OD/YX");
    EXPECT_EQ(start.lblodyx[1]->text(), "Halvoran ");
    EXPECT_EQ(start.cmdclose->text(), "Exit");
}

// act is one way of leaving the start screen. Clicking the two labels opens the options screen but
// leaves the start screen loaded, and the other ways unload it.
struct NextPath {
    const char* name;
    void (*act)(frmodyxd&);
    bool start_stays_loaded;
};

class StartupNext : public FrameTest, public ::testing::WithParamInterface<NextPath> {};

TEST_P(StartupNext, OpensOptionsScreen)
{
    frmodyxd& start = form<frmodyxd>();
    // A nonzero value, so the check below proves that the options screen's load ran and reset it.
    module1().curvalue = 5000; // cleared by the options screen's load
    GetParam().act(start);
    frmdist& options = form<frmdist>();
    EXPECT_TRUE(options.loaded());
    EXPECT_TRUE(options.isVisible());
    EXPECT_EQ(start.loaded(), GetParam().start_stays_loaded);
    EXPECT_EQ(module1().curvalue, 0);
    // The options screen is on top of whatever else is in the main window.
    QWidget* top = screen_host()->childAt(tw(100), tw(100));
    while (top && top->parentWidget() != screen_host())
        top = top->parentWidget();
    EXPECT_EQ(top, &options);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, StartupNext,
    ::testing::Values(
        NextPath{"NextButton", [](frmodyxd& s) { s.Cmdnext->click(); }, false},
        NextPath{"Arrow", [](frmodyxd& s) { QTest::mouseClick(s.picnext, Qt::LeftButton); }, false},
        NextPath{"Background",
                 [](frmodyxd& s) { QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(tw(6000), tw(300))); }, false},
        NextPath{"TitleLabel", [](frmodyxd& s) { QTest::mouseClick(s.lblodyx[0], Qt::LeftButton); }, true},
        NextPath{"SubtitleLabel", [](frmodyxd& s) { QTest::mouseClick(s.lblodyx[1], Qt::LeftButton); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, ExitEndsProgramWithoutOptionsScreen)
{
    // With the log cleared, only Exit's unloads show: the start screen and then the main window.
    // The options screen is never created.
    screens::unload_log().clear();
    form<frmodyxd>().cmdclose->click();
    EXPECT_FALSE(form<frmodyxd>().loaded());
    EXPECT_FALSE(main_window().isVisible());
    EXPECT_EQ(form_if_exists<frmdist>(), nullptr);
    EXPECT_EQ(screens::unload_log(), QStringList({"frmodyxd", "mdifrmd"}));
}

// Stand-ins for the screens that close_all names, loaded in the main window.
void load_stand_ins(const QStringList& names)
{
    for (const QString& name : names) {
        // Plain Screen objects registered under the names close_all looks up, so that its steps
        // have loaded screens to unload and log.
        auto* s = new Screen(screen_host());
        s->setObjectName(name);
        screens::registry()[name] = s;
        s->show_screen();
    }
}

struct CloseCase {
    method_code method;
    QStringList expected;
};

class CloseAll : public FrameTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseAll, UnloadsInOrderByMethod)
{
    // A click on the title label opens the options screen and keeps the start screen loaded, as in
    // the TitleLabel case.
    emit form<frmodyxd>().lblodyx[0]->clicked(); // options screen over the start-up screen
    load_stand_ins({"frmlump", "frmperio", "frmparti", "frmdist3", "frmdnote", "frmdrate", "frmdist2", "frmdist1"});
    module1().method = GetParam().method;
    screens::unload_log().clear();
    close_all();
    QStringList log = screens::unload_log();
    // The main window always unloads last and takes with it whatever the named steps left. For
    // that reason only the front of the log is compared.
    ASSERT_EQ(log.last(), "mdifrmd");
    log.removeLast();
    // What the steps name comes first, in order; the main window's unload takes the rest.
    const QStringList& expected = GetParam().expected;
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(log.mid(0, expected.size()), expected);
    for (auto& [name, screen] : screens::registry())
        EXPECT_FALSE(screen && screen->loaded()) << name.toStdString();
    EXPECT_FALSE(main_window().isVisible());
}

// Every close order ends with these five. Each method adds its own screens ahead of them, for
// example periodic gives frmperio, frmdist3 and then these.
const QStringList wizard_tail = {"frmdnote", "frmdrate", "frmdist2", "frmdist1", "frmdist"};

INSTANTIATE_TEST_SUITE_P(Frame, CloseAll,
                         ::testing::Values(CloseCase{method_code::none, wizard_tail},
                                           CloseCase{method_code::lump_sum, QStringList{"frmlump"} + wizard_tail},
                                           CloseCase{method_code::periodic, QStringList{"frmperio", "frmdist3"} + wizard_tail},
                                           CloseCase{method_code::partial_lump_sum, QStringList{"frmparti", "frmdist3"} + wizard_tail}),
                         [](const auto& info) { return "Method" + std::to_string(code_value(info.param.method)); });

TEST_F(FrameTest, UnloadingAScreenNeverLoadedDoesNothing)
{
    screens::unload_log().clear();
    // After start-up neither frmperio nor the options screen is loaded, so neither unload may log
    // anything.
    screens::unload_named(screen_id::frmperio);
    form<frmdist>().unload();
    EXPECT_TRUE(screens::unload_log().isEmpty());
}

TEST_F(FrameTest, HelpOpensContentsAndTopics)
{
    // Context 0 goes to the "contents" fragment, and the document must then contain "topic2". Any
    // other n goes to "topic<n>", which must appear in the document. A window that is not modal
    // stays usable beside the screens.
    for (int context : {0, 2, 3, 4, 5, 10}) {
        show_help(module1().helpfile, static_cast<help_topic>(context));
        QTextBrowser* w = help_window();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->isModal());
        EXPECT_EQ(w->source().fragment(), context == 0 ? QString("contents") : QString("topic%1").arg(context));
        EXPECT_TRUE(w->document()->toHtml().contains(QString("topic%1").arg(context == 0 ? 2 : context)));
    }
    // The options screen's Help button always opens the contents.
    form<frmdist>().show_screen();
    form<frmdist>().cmdhelp->click();
    EXPECT_EQ(help_window()->source().fragment(), "contents");
}

// A keyboard user reads the help and goes back: Tab and Enter follow its
// links, Escape closes it, and the keys go back to the screen that asked for
// it, on its Help button.
TEST_F(FrameTest, EscapeClosesHelpAndTheKeysGoBackToTheScreen)
{
    frmdist& options = form<frmdist>();
    options.show_screen();
    // The main window must be active first, or the later return of activation and focus proves
    // nothing.
    main_window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
    options.cmdhelp->setFocus();
    QTest::keyClick(options.cmdhelp, Qt::Key_Space);
    // A QPointer becomes null if Escape deletes the window, and the check after Escape allows for
    // that.
    QPointer<QTextBrowser> help = help_window();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(help->source().fragment(), "contents");
    // Tab moves to the first link and Return follows it.
    QTest::keyClick(help, Qt::Key_Tab);
    QTest::keyClick(help, Qt::Key_Return);
    EXPECT_EQ(help->source().fragment(), "options"); // the first link

    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_TRUE(help.isNull() || !help->isVisible());
    // When help closes, activation goes back to the main window and focus to the Help button that
    // opened it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_window()));
    EXPECT_EQ(QApplication::focusWidget(), options.cmdhelp);
}

// Each topic opens with its heading at the top of the window and nothing of
// the topic before it showing, the last topic too.
TEST_F(FrameTest, EachTopicOpensWithItsHeadingAtTheTop)
{
    const std::vector<std::pair<help_topic, QString>> topics = {
        {help_topic::contents, QStringLiteral("OD/YX Help")},
        {help_topic::commencement, QStringLiteral("Commencement of distribution")},
        {help_topic::method, QStringLiteral("Method of distribution")},
        {help_topic::length, QStringLiteral("Length of payment")},
        {help_topic::rates, QStringLiteral("Rates of return")},
        {help_topic::results, QStringLiteral("Results, charts and reports")},
    };
    for (const auto& [topic, heading] : topics) {
        SCOPED_TRACE(heading.toStdString());
        show_help(module1().helpfile, topic);
        QTextBrowser* w = help_window();
        ASSERT_NE(w, nullptr);
        // The block under the top row of the viewport must be the heading. The block before it
        // must end at or above the scroll position, so none of it is visible.
        const QTextBlock first = w->cursorForPosition(QPoint(w->viewport()->width() / 2, 1)).block();
        EXPECT_EQ(first.text().toStdString(), heading.toStdString());
        const QRectF above = w->document()->documentLayout()->blockBoundingRect(first.previous());
        EXPECT_LE(above.bottom(), w->verticalScrollBar()->value());
    }
}

TEST_F(FrameTest, HelpWindowClosesWithMainWindow)
{
    show_help(module1().helpfile, help_topic::results);
    ASSERT_TRUE(help_window()->isVisible());
    main_window().close();
    // Lets the close take effect before help's state is checked.
    QApplication::processEvents();
    EXPECT_TRUE(help_window() == nullptr || !help_window()->isVisible());
}

} // namespace

namespace {

// Counts the paints of the start-up screen.
class PaintCounter : public QObject {
public:
    // Counts paint events for any object that inherits frmodyxd. The filter returns false, so
    // every event still reaches its widget.
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->inherits("frmodyxd"))
            ++paints;
        return false;
    }
};

TEST(FrameStartupFailure, MissingDatabaseIsNamedOverThePaintedScreenAndStartupFails)
{
    ProgramFolder folder(false); // no database beside the program
    PaintCounter counter;
    // Installed on the application, so it sees paints of every widget.
    qApp->installEventFilter(&counter);
    QString shown;
    int paints_before_message = -1;
    set_modal_hook([&](QDialog&) {
        shown = module1().msgtext;
        // The paint count taken when the message appears shows that the start screen was painted
        // before it.
        paints_before_message = counter.paints;
    });
    EXPECT_FALSE(start_up());
    clear_modal_hook();
    qApp->removeEventFilter(&counter);
    EXPECT_TRUE(main_window().startup_failed());
    EXPECT_TRUE(shown.contains(folder.path("halvoran.db"))) << shown.toStdString();
    EXPECT_GE(paints_before_message, 1); // the screen was seen, then the message
    // After a failed start the record sets stay unset.
    EXPECT_FALSE(module1().rsrate);
}

TEST(FrameStartupFailure, ADamagedFileIsRefusedAtStart)
{
    ProgramFolder folder;
    // Damages the file where the joinlife table is stored, so the check at start must refuse it.
    ASSERT_TRUE(dbtest::damage_page(folder.path("halvoran.db"), QStringLiteral("joinlife")));
    QStringList shown;
    set_modal_hook([&](QDialog&) { shown << module1().msgtext; });
    EXPECT_FALSE(start_up());
    clear_modal_hook();
    EXPECT_TRUE(main_window().startup_failed());
    // One message, worded as an open failure ("could not be opened") rather than the guard's
    // "could not be used".
    EXPECT_EQ(shown, QStringList{QStringLiteral("The database file %1 could not be opened: the file is damaged.")
                                     .arg(folder.path("halvoran.db"))});
    EXPECT_FALSE(module1().rsjoinlife);
}

TEST(FrameStartupCheck, NoClickOrKeyCountsUntilTheDatabaseIsChecked)
{
    install_font_substitutes();
    ProgramFolder folder;
    // MDIForm_Load is called directly instead of start_up, so the database check is still pending
    // when the keys and clicks arrive.
    main_window().MDIForm_Load();
    frmodyxd& start = form<frmodyxd>();
    ASSERT_TRUE(start.database_pending());
    EXPECT_FALSE(module1().rsrate);

    // Before the check: a click on Next and Enter on it do nothing.
    QTest::mouseClick(start.Cmdnext, Qt::LeftButton);
    start.Cmdnext->setFocus();
    QTest::keyClick(start.Cmdnext, Qt::Key_Space);
    EXPECT_TRUE(start.loaded());
    EXPECT_FALSE(form<frmdist>().loaded());

    // Once the check has finished, the record sets are open and the same click on Next works.
    ASSERT_TRUE(wait_for_database_check());
    EXPECT_FALSE(main_window().startup_failed());
    EXPECT_TRUE(module1().rsrate && module1().rstervik);
    QTest::mouseClick(start.Cmdnext, Qt::LeftButton);
    EXPECT_TRUE(form<frmdist>().loaded());
    EXPECT_FALSE(start.loaded());
}

} // namespace
