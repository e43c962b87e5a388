// The keyboard reaches the screen on top only: from every screen of the
// wizard and the results, reached as a participant reaches it, Tab and
// Shift+Tab go round that screen's own controls and change nothing; each
// screen puts the focus on its first input when it opens; a whole scenario
// can be entered with the keyboard alone; Tab leaves the grids; a click on
// the screen under a note brings that screen in front.
#include "core/codes.h"
#include "core/module1.h"
#include "core/schedule_store.h"
#include "frame/frmodyxd.h"
#include "frame/inputs.h"
#include "frame/life_grid.h"
#include "frame/screen.h"
#include "results/frmcpart.h"
#include "results/frmcperi.h"
#include "results/frmlump.h"
#include "results/frmparti.h"
#include "results/frmperio.h"
#include "wizard/frmdist.h"
#include "wizard/frmdist1.h"
#include "wizard/frmdist2.h"
#include "wizard/frmdist3.h"
#include "wizard/frmderrmsg.h"
#include "wizard/frmdnote.h"
#include "wizard/frmdrate.h"
#include "wizard/frmethod.h"
#include "wizard/frmlengt.h"
#include "wizard/frmlife.h"
#include "wizard/frmsarv.h"
#include "wizard/frmsarv1.h"
#include "wizard/frmtimin.h"
#include "wizard/portfolio_pictures.h"
#include "wizard_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using wizard_test::on_top;
using wizard_test::top_name;

// The screen that holds a control.
Screen* screen_of(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* s = qobject_cast<Screen*>(w))
            return s;
    return nullptr;
}

QString name_of(QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    Screen* s = screen_of(w);
    return (s ? s->objectName() : QStringLiteral("(window)")) + QLatin1Char('.') + w->objectName();
}

class Keyboard : public wizard_test::WizardTest {
public:
    using WizardTest::choose_method;
    using WizardTest::click;

    // --- The wizard, as a participant goes through it -----------------------------

    void to_options()
    {
        click(form<frmodyxd>().picnext);
        ASSERT_TRUE(on_top("frmdist")) << top_name().toStdString();
    }
    void to_commencement()
    {
        ASSERT_NO_FATAL_FAILURE(to_options());
        click(form<frmdist>().picnext);
        ASSERT_TRUE(on_top("frmdist1")) << top_name().toStdString();
    }
    // A balance of 125,000, born 10 March 1945, the first payment in the
    // month and year given.
    void commencement_page(const char* year, const char* month)
    {
        fill_commencement(form<frmdist1>(), QStringLiteral("125000"), QStringLiteral("03101945"),
                          QString::fromLatin1(year), QString::fromLatin1(month));
    }
    // The first payment in December 2011.
    void to_method()
    {
        ASSERT_NO_FATAL_FAILURE(to_commencement());
        commencement_page("2011", "December");
        click(form<frmdist1>().picnext);
        ASSERT_TRUE(on_top("frmdist2")) << top_name().toStdString() << " " << messages().join('|').toStdString();
    }
    // Monthly periodic payments; or 25,000 first and monthly payments from
    // January 2012; or a full lump sum.
    void to_length(method_code method)
    {
        ASSERT_NO_FATAL_FAILURE(to_method());
        choose_method(method);
        click(form<frmdist2>().picnext);
        ASSERT_TRUE(on_top("frmdist3")) << top_name().toStdString() << " " << messages().join('|').toStdString();
    }
    // Single life expectancy; joint with a spouse born 20 July 1960.
    void choose_life(bool joint)
    {
        frmdist3& s = form<frmdist3>();
        click(s.optlength->at(2));
        if (joint) {
            click(s.oplifeexp->at(1));
            type_into(s.mskbenebirth, QStringLiteral("07201960"));
        }
    }
    void to_rate(method_code method)
    {
        if (method == method_code::lump_sum) {
            ASSERT_NO_FATAL_FAILURE(to_method());
            choose_method(method);
            click(form<frmdist2>().picnext);
        } else {
            ASSERT_NO_FATAL_FAILURE(to_length(method));
            choose_life(false);
            click(form<frmdist3>().picnext);
        }
        ASSERT_TRUE(on_top("frmdrate")) << top_name().toStdString() << " " << messages().join('|').toStdString();
    }
    void tick_rate() { click(form<frmdrate>().chkrate->at(1)); } // 5.48 %
    void to_result(method_code method)
    {
        ASSERT_NO_FATAL_FAILURE(to_rate(method));
        tick_rate();
        click(form<frmdrate>().picnext);
        const char* result = method == method_code::lump_sum   ? "frmlump"
                             : method == method_code::periodic ? "frmperio"
                                                               : "frmparti";
        ASSERT_TRUE(on_top(result)) << top_name().toStdString() << " " << messages().join('|').toStdString();
    }
    void to_chart(method_code method)
    {
        ASSERT_NO_FATAL_FAILURE(to_result(method));
        if (method == method_code::periodic)
            click(form<frmperio>().pichart);
        else
            click(form<frmparti>().pichart);
        ASSERT_TRUE(on_top(method == method_code::periodic ? "frmcperi" : "frmcpart")) << top_name().toStdString();
    }

    // --- What the program holds --------------------------------------------------

    // The scenario, every control of every loaded screen, the stack of
    // screens and the schedule table.
    static QStringList snapshot()
    {
        const Module1& m = module1();
        QStringList out;
        out << QStringLiteral("scenario %1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(m.curvalue)
                   .arg(m.birthdate)
                   .arg(m.curage)
                   .arg(m.frstmonth)
                   .arg(m.frstyear)
                   .arg(code_value(m.method))
                   .arg(code_value(m.freq))
                   .arg(m.partial)
                   .arg(m.scndmonth);
        out << QStringLiteral("scenario %1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(m.scndyear)
                   .arg(code_value(m.paylength))
                   .arg(m.payments)
                   .arg(m.fixamount)
                   .arg(m.partage)
                   .arg(m.lifeendage)
                   .arg(m.benebirthdate)
                   .arg(m.startvalue)
                   .arg(m.totalvalue);
        for (double r : m.rates)
            out << QStringLiteral("rate %1").arg(r);
        out << QStringLiteral("top ") + top_name();
        for (const auto& [name, s] : screens::registry()) {
            if (!s || !s->loaded())
                continue;
            out << name + QStringLiteral(" loaded");
            for (QWidget* w : s->findChildren<QWidget*>()) {
                QString v;
                if (auto* l = qobject_cast<QLabel*>(w))
                    v = l->text();
                else if (auto* e = qobject_cast<QLineEdit*>(w))
                    v = e->displayText();
                else if (auto* c = qobject_cast<QComboBox*>(w))
                    v = c->currentText();
                else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
                    v = b->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
                else if (auto* g = qobject_cast<QAbstractItemView*>(w); g && g->model())
                    v = QString::number(g->model()->rowCount());
                else
                    continue;
                out << name + QLatin1Char('.') + w->objectName() + QLatin1Char('=') + v
                           + (w->isVisibleTo(s) ? QString() : QStringLiteral(" (hidden)"));
            }
        }
        const std::vector<schedrow> rows = read_schedule();
        out << QStringLiteral("schedule %1").arg(rows.size());
        if (!rows.empty())
            out << QStringLiteral("last %1 %2 %3 %4")
                       .arg(rows.back().number)
                       .arg(rows.back().payment)
                       .arg(rows.back().Month, rows.back().Year);
        return out;
    }

    // Presses the key `times` times wherever the focus is; returns every
    // control the focus stopped at, in order.
    static QList<QWidget*> press(Qt::Key key, Qt::KeyboardModifiers mods, int times)
    {
        QList<QWidget*> stops;
        for (int i = 0; i < times; ++i) {
            QWidget* at = focused();
            if (!at)
                break;
            QTest::keyClick(at, key, mods);
            settle();
            stops << focused();
        }
        return stops;
    }
    // Tab until the focus is on `target`, at most 40 times.
    static void tab_to(QWidget* target)
    {
        for (int i = 0; i < 40 && focused() != target; ++i) {
            ASSERT_NE(focused(), nullptr);
            QTest::keyClick(focused(), Qt::Key_Tab);
            settle();
        }
        ASSERT_EQ(focused(), target) << name_of(focused()).toStdString();
    }
    static void key(Qt::Key k)
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), k);
        settle();
    }
    // Shift+Tab, as the keyboard gives it.
    static void back_tab()
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        settle();
    }
    static void type(const char* text)
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClicks(focused(), QString::fromLatin1(text));
        settle();
    }
};

// --- Tab and Shift+Tab stay on the screen on top ------------------------------------

struct ScreenCase {
    const char* name;
    const char* screen;
    // Shows the screen as the participant does.
    void (*arrive)(Keyboard&);
    // The control the focus is on when the screen opens.
    const char* first;
    // What the participant enters on it before pressing Tab.
    void (*enter)(Keyboard&);
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

class TabOnScreen : public Keyboard, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TabOnScreen, FocusOnTheFirstControlThenTabStaysOnTheScreenAndChangesNothing)
{
    const ScreenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.arrive(*this));
    settle();
    Screen* top = screens::top_screen();
    ASSERT_TRUE(top && top->objectName() == QLatin1String(c.screen)) << top_name().toStdString();
    EXPECT_EQ(name_of(focused()).toStdString(), std::string(c.screen) + "." + c.first);
    if (c.enter) {
        ASSERT_NO_FATAL_FAILURE(c.enter(*this));
    }
    ASSERT_NE(focused(), nullptr);
    ASSERT_EQ(screen_of(focused()), top) << name_of(focused()).toStdString();
    const QStringList before = snapshot();
    const QStringList shown_before = shown;

    QList<QWidget*> stops = press(Qt::Key_Tab, Qt::NoModifier, 30);
    stops += press(Qt::Key_Tab, Qt::ShiftModifier, 30);
    ASSERT_EQ(stops.size(), 60);
    QStringList names;
    for (QWidget* w : stops) {
        names << name_of(w);
        EXPECT_EQ(screen_of(w), top) << name_of(w).toStdString();
    }
    // The Tab key goes round the screen, its button panel included.
    EXPECT_TRUE(names.contains(QLatin1String(c.screen) + QStringLiteral(".cmdhelp"))) << names.join(' ').toStdString();
    EXPECT_EQ(snapshot().join('\n').toStdString(), before.join('\n').toStdString());
    EXPECT_EQ(shown.join('|').toStdString(), shown_before.join('|').toStdString());
}

// The participant is 66 at the first payment in December 2011; the
// commencement page itself is filled with this month, June 2010, so that its
// own leave rules (which put this month back) change nothing.
const ScreenCase screen_cases[] = {
    {"Options", "frmdist", [](Keyboard& k) { k.to_options(); }, "cmdchart", nullptr},
    {"Commencement", "frmdist1", [](Keyboard& k) { k.to_commencement(); }, "txtcurvalue",
     [](Keyboard& k) { k.commencement_page("2010", "June"); }},
    {"Method", "frmdist2", [](Keyboard& k) { k.to_method(); }, "optmethod_0",
     [](Keyboard& k) { k.choose_method(method_code::periodic); }},
    {"LengthSingleLife", "frmdist3", [](Keyboard& k) { k.to_length(method_code::periodic); }, "optlength_0",
     [](Keyboard& k) { k.choose_life(false); }},
    {"LengthJointLife", "frmdist3", [](Keyboard& k) { k.to_length(method_code::partial_lump_sum); }, "optlength_0",
     [](Keyboard& k) { k.choose_life(true); }},
    {"Rate", "frmdrate", [](Keyboard& k) { k.to_rate(method_code::periodic); }, "chkrate_0",
     [](Keyboard& k) { k.tick_rate(); }},
    {"LumpSumResult", "frmlump", [](Keyboard& k) { k.to_result(method_code::lump_sum); }, "cmbrate", nullptr},
    {"PeriodicResult", "frmperio", [](Keyboard& k) { k.to_result(method_code::periodic); }, "cmbrate", nullptr},
    {"PartialResult", "frmparti", [](Keyboard& k) { k.to_result(method_code::partial_lump_sum); }, "cmbrate", nullptr},
    {"PeriodicChart", "frmcperi", [](Keyboard& k) { k.to_chart(method_code::periodic); }, "cmdprev", nullptr},
    {"PartialChart", "frmcpart", [](Keyboard& k) { k.to_chart(method_code::partial_lump_sum); }, "cmdprev", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, TabOnScreen, ::testing::ValuesIn(screen_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Shift+Tab undoes Tab -----------------------------------------------------------

// A control that shows that it has the focus: a button or an arrow picture,
// a box, a list (its text part included), a table. A bare panel shows nothing.
bool shows_focus(QWidget* w)
{
    if (!w || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    QWidget* control = w;
    if (auto* list = qobject_cast<QComboBox*>(w->parentWidget()))
        control = list;
    return qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)
           || qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractItemView*>(control);
}

QString names_of(const QList<QWidget*>& stops)
{
    QStringList names;
    for (QWidget* w : stops)
        names << name_of(w);
    return names.join(' ');
}

class TabRing : public Keyboard, public ::testing::WithParamInterface<ScreenCase> {};

// From every stop of the screen, Tab then Shift+Tab comes back to it; every
// stop shows its focus; Shift+Tab goes round the same stops backwards.
TEST_P(TabRing, ShiftTabUndoesTabAtEveryStop)
{
    const ScreenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.arrive(*this));
    settle();
    if (c.enter) {
        ASSERT_NO_FATAL_FAILURE(c.enter(*this));
    }
    Screen* top = screens::top_screen();
    ASSERT_TRUE(top && top->objectName() == QLatin1String(c.screen)) << top_name().toStdString();
    QWidget* const start = focused();
    ASSERT_EQ(screen_of(start), top) << name_of(start).toStdString();

    QList<QWidget*> ring;
    QWidget* at = start;
    do {
        ring << at;
        EXPECT_TRUE(shows_focus(at)) << name_of(at).toStdString();
        EXPECT_EQ(screen_of(at), top) << name_of(at).toStdString();
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
        QWidget* const next = focused();
        ASSERT_NO_FATAL_FAILURE(back_tab());
        ASSERT_EQ(focused(), at) << "Tab from " << name_of(at).toStdString() << " to " << name_of(next).toStdString()
                                 << ", Shift+Tab to " << name_of(focused()).toStdString();
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
        ASSERT_EQ(focused(), next) << name_of(focused()).toStdString();
        at = next;
    } while (at != start && ring.size() < 40);
    ASSERT_EQ(at, start) << names_of(ring).toStdString();
    EXPECT_TRUE(ring.contains(top->findChild<QWidget*>(QStringLiteral("cmdhelp")))) << names_of(ring).toStdString();

    QList<QWidget*> backward;
    do {
        backward << at;
        ASSERT_NO_FATAL_FAILURE(back_tab());
        at = focused();
    } while (at != start && backward.size() < 40);
    QList<QWidget*> reversed{start};
    for (qsizetype i = ring.size() - 1; i > 0; --i)
        reversed << ring[i];
    EXPECT_EQ(names_of(backward).toStdString(), names_of(reversed).toStdString());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keyboard, TabRing, ::testing::ValuesIn(screen_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The partial amount entered: the box's own rules put 0.00 back when it is
// entered, so this screen is walked here only.
const ScreenCase partial_method_case = {"MethodPartial", "frmdist2", [](Keyboard& k) { k.to_method(); }, "optmethod_0",
                                        [](Keyboard& k) { k.choose_method(method_code::partial_lump_sum); }};

INSTANTIATE_TEST_SUITE_P(KeyboardPartial, TabRing, ::testing::Values(partial_method_case),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The keyboard alone ------------------------------------------------------------

// From the start-up screen to a periodic result over the joint life
// expectancy with Tab, the arrows, typing, Space and Enter: a balance of
// 125,000, born 10 March 1945, first payment in August 2010, monthly, the
// spouse born 20 July 1960, at 5.48 %.
TEST_F(Keyboard, WholeScenarioToAJointLifeResult)
{
    ASSERT_NO_FATAL_FAILURE(tab_to(form<frmodyxd>().picnext));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Space));
    ASSERT_TRUE(on_top("frmdist")) << top_name().toStdString();

    ASSERT_NO_FATAL_FAILURE(tab_to(form<frmdist>().picnext));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Space));
    ASSERT_TRUE(on_top("frmdist1")) << top_name().toStdString();

    frmdist1& d1 = form<frmdist1>();
    ASSERT_EQ(focused(), d1.txtcurvalue);
    type("125000");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), d1.mskbirth);
    type("03101945");
    key(Qt::Key_Return);
    ASSERT_TRUE(focused() == d1.Cmbfrstmonth || d1.Cmbfrstmonth->isAncestorOf(focused()))
        << name_of(focused()).toStdString();
    EXPECT_EQ(d1.Cmbfrstmonth->text(), "June");
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(d1.Cmbfrstmonth->text(), "August");
    key(Qt::Key_Return);
    EXPECT_EQ(d1.Cmbfrstyear->text(), "2010");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), d1.Cmdnext) << name_of(focused()).toStdString();
    key(Qt::Key_Space);
    ASSERT_TRUE(on_top("frmdist2")) << top_name().toStdString() << " " << messages().join('|').toStdString();

    frmdist2& d2 = form<frmdist2>();
    ASSERT_EQ(focused(), d2.optmethod->at(0));
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), d2.optmethod->at(1));
    key(Qt::Key_Space);
    EXPECT_EQ(module1().method, method_code::periodic);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), d2.chkperiod->at(0));
    key(Qt::Key_Space);
    EXPECT_EQ(module1().freq, freq_code::monthly);
    ASSERT_NO_FATAL_FAILURE(tab_to(d2.picnext));
    key(Qt::Key_Space);
    ASSERT_TRUE(on_top("frmdist3")) << top_name().toStdString() << " " << messages().join('|').toStdString();

    frmdist3& d3 = form<frmdist3>();
    ASSERT_EQ(focused(), d3.optlength->at(0));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), d3.optlength->at(2));
    EXPECT_EQ(d3.optlength->chosen(), 2);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), d3.oplifeexp->at(0));
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), d3.mskbenebirth) << name_of(focused()).toStdString();
    type("07201960");
    key(Qt::Key_Return);
    key(Qt::Key_Space);
    ASSERT_TRUE(on_top("frmdrate")) << top_name().toStdString() << " " << messages().join('|').toStdString();

    frmdrate& r = form<frmdrate>();
    ASSERT_EQ(focused(), r.chkrate->at(0));
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    EXPECT_TRUE(r.chkrate->value(1));
    ASSERT_NO_FATAL_FAILURE(tab_to(r.picnext));
    key(Qt::Key_Space);
    ASSERT_TRUE(on_top("frmperio")) << top_name().toStdString() << " " << messages().join('|').toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

    const Module1& m = module1();
    EXPECT_EQ(m.paylength, paylength_code::life_expectancy);
    EXPECT_EQ(m.partage, 65);
    EXPECT_EQ(m.beneage, 50);
    EXPECT_DOUBLE_EQ(m.lifeendage, 65 + 35.8);
    EXPECT_EQ(read_schedule().size(), 429U);
    EXPECT_EQ(form<frmperio>().lblfrstdate->text(), "August, 2010");
    EXPECT_EQ(form<frmperio>().lblcurvalue->text(), "$125,000.00");
}

// Joint life chosen with an arrow key: the focus is in the spouse's date box,
// and what is typed next goes into it.
TEST_F(Keyboard, JointLifeByArrowKeyTakesTheTypedDate)
{
    ASSERT_NO_FATAL_FAILURE(to_length(method_code::periodic));
    frmdist3& s = form<frmdist3>();
    click(s.optlength->at(2));
    click(s.oplifeexp->at(0));
    ASSERT_EQ(focused(), s.oplifeexp->at(0));
    key(Qt::Key_Down);
    EXPECT_EQ(s.oplifeexp->chosen(), 1);
    EXPECT_TRUE(s.mskbenebirth->isVisible());
    ASSERT_EQ(focused(), s.mskbenebirth) << name_of(focused()).toStdString();
    type("07201960");
    EXPECT_EQ(s.mskbenebirth->masked_text(), "07/20/1960");
    EXPECT_EQ(focused(), s.mskbenebirth);
    EXPECT_TRUE(on_top("frmdist3"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // Enter leads on to Next; round to the joint choice, and back to the
    // single life by the arrow: the date box goes.
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), s.picnext);
    ASSERT_NO_FATAL_FAILURE(tab_to(s.oplifeexp->at(1)));
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), s.oplifeexp->at(0));
    EXPECT_EQ(s.oplifeexp->chosen(), 0);
    EXPECT_FALSE(s.mskbenebirth->isVisible());
}

// A tick leaves the Tab key to the ticked option; the method screen loaded
// again with none ticked opens on its first option all the same.
TEST_F(Keyboard, MethodScreenLoadedAgainAfterTheRolloverOpensOnItsFirstOption)
{
    ASSERT_NO_FATAL_FAILURE(to_method());
    frmdist2& d2 = form<frmdist2>();
    click(d2.optmethod->at(3));
    ASSERT_TRUE(on_top("frmderrmsg")) << top_name().toStdString();
    click(form<frmderrmsg>().cmdnoteok);
    click(d2.picprev);
    ASSERT_TRUE(on_top("frmdist1")) << top_name().toStdString();
    click(form<frmdist1>().picnext);
    ASSERT_TRUE(on_top("frmdist2")) << top_name().toStdString();
    EXPECT_EQ(focused(), d2.optmethod->at(0)) << name_of(focused()).toStdString();
}

// --- The grids -------------------------------------------------------------------

// Tab and Shift+Tab, with or without Ctrl, each leave the grid.
void expect_tab_leaves(QAbstractItemView* grid)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const auto& [k, mods] : keys) {
        // A click on the grid, through its window as a person's click comes.
        QWidget* window = grid->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(window, QPoint(8, 8)));
        QApplication::processEvents();
        ASSERT_TRUE(grid->hasFocus()) << grid->objectName().toStdString();
        QTest::keyClick(grid, k, mods);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        EXPECT_NE(now, grid) << grid->objectName().toStdString() << " key " << k << " modifiers " << mods;
        EXPECT_NE(now, nullptr);
    }
}

struct GridCase {
    const char* name;
    QAbstractItemView* (*reach)(Keyboard&);
};

class GridTab : public Keyboard, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTab, TabAndShiftTabLeaveTheGrid)
{
    QAbstractItemView* grid = GetParam().reach(*this);
    ASSERT_NE(grid, nullptr);
    settle();
    expect_tab_leaves(grid);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

const GridCase grid_cases[] = {
    {"SingleLifeTable",
     [](Keyboard& k) -> QAbstractItemView* {
         k.to_length(method_code::periodic);
         k.choose_life(false);
         return form<frmdist3>().grdlife;
     }},
    {"JointLifeTable",
     [](Keyboard& k) -> QAbstractItemView* {
         k.to_length(method_code::periodic);
         k.choose_life(true);
         // Enter leaves the date box for Next.
         QTest::keyClick(form<frmdist3>().mskbenebirth, Qt::Key_Return);
         return form<frmdist3>().grdlife1;
     }},
    {"PeriodicSchedule",
     [](Keyboard& k) -> QAbstractItemView* {
         k.to_result(method_code::periodic);
         return form<frmperio>().grddist;
     }},
    {"PartialSchedule",
     [](Keyboard& k) -> QAbstractItemView* {
         k.to_result(method_code::partial_lump_sum);
         return form<frmparti>().grddist;
     }},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, GridTab, ::testing::ValuesIn(grid_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The life expectancy table window, opened from the withdrawal chart.
TEST_F(Keyboard, TabAndShiftTabLeaveTheLifeTableWindowsGrid)
{
    ASSERT_NO_FATAL_FAILURE(to_options());
    click(form<frmdist>().piclast[0]);
    ASSERT_TRUE(on_top("frmsarv")) << top_name().toStdString();
    click(form<frmsarv>().cmdprev);
    ASSERT_TRUE(on_top("frmsarv1")) << top_name().toStdString();
    bool checked = false;
    set_modal_hook([&checked](QDialog& box) {
        auto* life = qobject_cast<frmlife*>(&box);
        ASSERT_NE(life, nullptr);
        life->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(life));
        expect_tab_leaves(life->grdlife);
        checked = true;
        life->cmdprev->click();
    });
    click(form<frmsarv1>().Cmdnext);
    EXPECT_TRUE(checked);
}

// --- The notes inside the main window ------------------------------------------

struct NoteCase {
    const char* name;
    const char* beneath;
    // Opens the note; returns it.
    Screen* (*open)(Keyboard&);
};

class NoteCovered : public Keyboard, public ::testing::WithParamInterface<NoteCase> {};

// A note leaves the screen beneath usable; a click on that screen brings it
// in front of the note, which stays open beneath it until it is shown again.
TEST_P(NoteCovered, ByAClickOnTheScreenBeneath)
{
    Screen* note = GetParam().open(*this);
    ASSERT_NE(note, nullptr);
    settle();
    ASSERT_EQ(screens::top_screen(), note);
    Screen* beneath = screens::registry()[QString::fromLatin1(GetParam().beneath)].data();
    ASSERT_NE(beneath, nullptr);
    EXPECT_TRUE(beneath->isEnabled());
    const QStringList before = snapshot();

    // A spot of the bare screen beneath that the note does not cover.
    QPoint spot(-1, -1);
    for (int y = beneath->height() - 4; y > 0 && spot.x() < 0; y -= 6)
        for (int x = 4; x < beneath->width() && spot.x() < 0; x += 6)
            if (!beneath->childAt(x, y) && !note->geometry().contains(beneath->mapToParent(QPoint(x, y))))
                spot = QPoint(x, y);
    ASSERT_GE(spot.x(), 0);
    QTest::mouseClick(beneath, Qt::LeftButton, {}, spot);
    settle();
    EXPECT_EQ(screens::top_screen(), beneath) << top_name().toStdString();
    EXPECT_TRUE(note->loaded());
    EXPECT_FALSE(note->isEnabled());
    // What the note hid is the beneath screen's again, and takes the keys.
    const QRect hidden = note->geometry();
    QWidget* at = screen_host()->childAt(hidden.center());
    EXPECT_EQ(screen_of(at), beneath);
    for (QWidget* w : press(Qt::Key_Tab, Qt::NoModifier, 20))
        EXPECT_EQ(screen_of(w), beneath) << name_of(w).toStdString();
    QStringList after = snapshot();
    after.replaceInStrings(QStringLiteral("top ") + beneath->objectName(), QStringLiteral("top ") + note->objectName());
    EXPECT_EQ(after.join('\n').toStdString(), before.join('\n').toStdString());
}

// The note takes the focus on its OK and keeps the keyboard as a window of
// its own would: Tab and Shift+Tab stay on it, the screen beneath stays
// behind it, and nothing of that screen runs; OK still closes it and the
// focus is back on the screen beneath.
TEST_P(NoteCovered, TabAndShiftTabStayOnTheNote)
{
    Screen* note = GetParam().open(*this);
    ASSERT_NE(note, nullptr);
    settle();
    ASSERT_EQ(screens::top_screen(), note);
    Screen* beneath = screens::registry()[QString::fromLatin1(GetParam().beneath)].data();
    ASSERT_NE(beneath, nullptr);
    const std::string ok = note->objectName().toStdString() + ".cmdnoteok";
    EXPECT_EQ(name_of(focused()).toStdString(), ok);
    const QStringList before = snapshot();
    // Opened by the mouse: the focus is not drawn until a key moves it.
    note->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);

    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier},
    };
    for (const auto& [k, mods] : keys) {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), k, mods);
        settle();
        EXPECT_EQ(name_of(focused()).toStdString(), ok);
        EXPECT_EQ(screens::top_screen(), note) << top_name().toStdString();
    }
    EXPECT_TRUE(note->isEnabled());
    // The keys showed where the focus is, though it stayed put.
    QStyleOptionButton shown;
    shown.initFrom(focused());
    EXPECT_TRUE(shown.state & QStyle::State_HasFocus);
    EXPECT_TRUE(shown.state & QStyle::State_KeyboardFocusChange);
    EXPECT_EQ(snapshot().join('\n').toStdString(), before.join('\n').toStdString());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Space));
    EXPECT_FALSE(note->loaded());
    EXPECT_EQ(screens::top_screen(), beneath) << top_name().toStdString();
    EXPECT_EQ(screen_of(focused()), beneath) << name_of(focused()).toStdString();
}

const NoteCase note_cases[] = {
    {"Length", "frmdist",
     [](Keyboard& k) -> Screen* {
         k.to_options();
         k.click(form<frmdist>().piclengt[0]);
         return form_if_exists<frmlengt>();
     }},
    {"Commencement", "frmdist",
     [](Keyboard& k) -> Screen* {
         k.to_options();
         k.click(form<frmdist>().pictime[0]);
         return form_if_exists<frmtimin>();
     }},
    {"Rollover", "frmdist2",
     [](Keyboard& k) -> Screen* {
         k.to_method();
         k.click(form<frmdist2>().optmethod->at(3));
         return form_if_exists<frmderrmsg>();
     }},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, NoteCovered, ::testing::ValuesIn(note_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Notes and information pages close like boxes ---------------------------------

struct PageCase {
    const char* name;
    // Opens the page as the participant does; returns its OK.
    QPushButton* (*open)(Keyboard&);
    // The page has gone as its OK makes it go.
    bool (*closed)();
};

void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.name;
}

using PageKey = std::tuple<PageCase, Qt::Key>;

class PageKeys : public Keyboard, public ::testing::WithParamInterface<PageKey> {};

// Enter and Escape close the page as its OK does, wherever the focus is on
// it; OK shows as the button Enter presses, and the keyboard is back on the
// screen beneath.
TEST_P(PageKeys, EnterAndEscapeCloseThePageAsOkDoes)
{
    const auto& [page, k] = GetParam();
    QPushButton* ok = page.open(*this);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    QWidget* window = ok->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* at = focused();
    ASSERT_TRUE(at && at->window() == window) << name_of(at).toStdString();
    ASSERT_FALSE(page.closed());

    QTest::keyClick(at, k);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(page.closed());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(screen_of(focused()), screens::top_screen()) << name_of(focused()).toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

const PageCase page_cases[] = {
    {"LengthNote",
     [](Keyboard& k) {
         k.to_options();
         k.click(form<frmdist>().piclengt[0]);
         return form<frmlengt>().cmdnoteok;
     },
     [] { return !form<frmlengt>().loaded(); }},
    {"CommencementNote",
     [](Keyboard& k) {
         k.to_options();
         k.click(form<frmdist>().pictime[0]);
         return form<frmtimin>().cmdnoteok;
     },
     [] { return !form<frmtimin>().loaded(); }},
    {"RolloverNote",
     [](Keyboard& k) {
         k.to_method();
         k.click(form<frmdist2>().optmethod->at(3));
         return form<frmderrmsg>().cmdnoteok;
     },
     [] { return !form<frmderrmsg>().loaded(); }},
    {"MethodWindow",
     [](Keyboard& k) -> QPushButton* {
         k.to_options();
         k.click(form<frmdist>().Picmethod[0]);
         return frmethod_if_open() ? frmethod_if_open()->cmdnoteok : nullptr;
     },
     [] { return frmethod_if_open() == nullptr; }},
    {"PortfolioSamplePage",
     [](Keyboard& k) {
         k.to_rate(method_code::periodic);
         k.click(qobject_cast<portfolio_pictures*>(form<frmdrate>().portfolio_area)->picnote);
         return form<frmdnote>().cmdnoteok;
     },
     [] { return !form<frmdnote>().loaded() && on_top("frmdrate"); }},
    {"LastLongerPage",
     [](Keyboard& k) {
         k.to_options();
         k.click(form<frmdist>().piclast[0]);
         return form<frmsarv>().cmdok;
     },
     [] { return !form<frmsarv>().loaded() && on_top("frmdist"); }},
    {"LastLongerChart",
     [](Keyboard& k) {
         k.to_options();
         k.click(form<frmdist>().piclast[0]);
         k.click(form<frmsarv>().cmdprev);
         return form<frmsarv1>().cmdprev;
     },
     [] { return !form<frmsarv1>().loaded() && on_top("frmsarv"); }},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, PageKeys,
                         ::testing::Combine(::testing::ValuesIn(page_cases),
                                            ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape)),
                         [](const auto& info) {
                             const Qt::Key k = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name)
                                    + (k == Qt::Key_Return  ? "Return"
                                       : k == Qt::Key_Enter ? "KeypadEnter"
                                                            : "Escape");
                         });

// The method window opens with the focus on its OK, drawn as the keyboard's
// focus.
TEST_F(Keyboard, MethodWindowShowsItsFocusOnOkAsItOpens)
{
    ASSERT_NO_FATAL_FAILURE(to_options());
    click(form<frmdist>().Picmethod[0]);
    frmethod* note = frmethod_if_open();
    ASSERT_NE(note, nullptr);
    note->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(note));
    QStyleOptionButton shown;
    shown.initFrom(note->cmdnoteok);
    EXPECT_TRUE(shown.state & QStyle::State_HasFocus);
    EXPECT_TRUE(shown.state & QStyle::State_KeyboardFocusChange);
    note->cmdnoteok->click();
}

} // namespace
