// The information windows: single instances with their texts, sizes and
// places; the method note outliving the main window; the withdrawal
// explanation and its chart.
#include "core/withdrawal_chart.h"
#include "frame/close_all.h"
#include "frame/inputs.h"
#include "frame/twips.h"
#include "wizard/frmderrmsg.h"
#include "wizard/frmdist.h"
#include "wizard/frmethod.h"
#include "wizard/frmlengt.h"
#include "wizard/frmlife.h"
#include "wizard/frmsarv.h"
#include "wizard/frmsarv1.h"
#include "wizard/frmtimin.h"
#include "wizard_test_support.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using wizard_test::InfoTest;

class InfoWindows : public InfoTest {
protected:
    void SetUp() override
    {
        InfoTest::SetUp();
        // The options screen is loaded before each test because the note pictures' click handlers
        // belong to it, and the explanation test expects it to come back on top when the
        // explanation and chart close.
        form<frmdist>().show_screen();
    }
};

TEST_F(InfoWindows, LengthNoteSizePlaceAndText)
{
    frmdist& options = form<frmdist>();
    // The length note opens through picture 0 here and through picture 1 further down; both open
    // the same single note.
    options.piclengt_Click(0);
    frmlengt& note = form<frmlengt>();
    ASSERT_TRUE(note.loaded());
    // 2856 by 7816.5 twips, taken as whole pixels (2850 by 7815).
    EXPECT_EQ(note.size(), QSize(tw(7816.5), tw(2856)));
    EXPECT_EQ(note.pos(), QPoint(tw(130.5), tw(1975)));
    EXPECT_EQ(note.lbloption->text(), "Length:");
    EXPECT_EQ(note.lblnote1->text(),
              "If you choose periodic payments, you may select the number of payments you want to receive. You may "
              "not, however, choose payments beyond your life expectancy. Payments may be made to you in monthly, "
              "quarterly, semi-annual, or annual installments.");
    EXPECT_EQ(note.windowTitle(), "Please Note...");
    // The geometry is kept for a comparison after reopening. The OK button must unload the note,
    // not only hide it, so the second open is a fresh load at the same size and place.
    const QRect first = note.geometry();
    note.cmdnoteok->click();
    EXPECT_FALSE(note.loaded());
    EXPECT_FALSE(note.isVisible());
    options.piclengt_Click(1);
    EXPECT_TRUE(note.loaded());
    EXPECT_EQ(note.geometry(), first);
    // top() reports the reopened note, not the options screen, as the loaded screen on top of the
    // main window's area.
    EXPECT_EQ(top(), &note);
}

TEST_F(InfoWindows, CommencementNotePlaceAndText)
{
    form<frmdist>().pictime_Click(0);
    frmtimin& note = form<frmtimin>();
    // The left edge in twips is 104.4, which differs from the length note's 130.5; both notes
    // share the top at 1975 twips.
    EXPECT_EQ(note.pos(), QPoint(tw(104.4), tw(1975)));
    EXPECT_EQ(note.lbloption->text(), "Commencement Date:");
    EXPECT_EQ(note.lblnote2->text(), "Distribution of your account may commence:");
    // The expected text holds the one-half sign as a Unicode escape, so the label must carry that
    // character itself.
    EXPECT_EQ(note.lblnote1->text(),
              QString::fromUtf8("any month after payroll has verified your terminated status. However, payment need "
                                "not begin immediately. You may defer payment to a future date, the latest being the "
                                "March 31st of the year after you reach age 70 \u00bd."));
}

TEST_F(InfoWindows, TwoNotesOpenEachOkClosesItsOwn)
{
    // Both notes are open at once. Each OK unloads only its own note, and the other note and the
    // options screen stay loaded.
    frmdist& options = form<frmdist>();
    options.piclengt_Click(0);
    options.pictime_Click(0);
    EXPECT_TRUE(form<frmlengt>().isVisible());
    EXPECT_TRUE(form<frmtimin>().isVisible());
    form<frmlengt>().cmdnoteok->click();
    EXPECT_FALSE(form<frmlengt>().loaded());
    EXPECT_TRUE(form<frmtimin>().loaded());
    EXPECT_TRUE(form<frmtimin>().isVisible());
    EXPECT_TRUE(options.loaded());
}

// A second show of an open note only brings it to the front: its load does
// not run again (the text changed here stays).
TEST_F(InfoWindows, SecondShowBringsTheOpenNoteToTheFront)
{
    show_frmderrmsg();
    frmderrmsg& note = form<frmderrmsg>();
    EXPECT_EQ(note.x(), tw(720));
    // The note is moved from its loaded x of 720 twips to 100 twips. If the second show ran the
    // load again, x would return to 720, so the check below detects a reload.
    note.move(tw(100), note.y());
    form<frmdist>().raise();
    show_frmderrmsg();
    EXPECT_EQ(note.x(), tw(100)); // the load did not run again
    EXPECT_EQ(top(), &note);
    // Counting registry entries named frmderrmsg shows that the second show made no second
    // instance.
    int notes = 0;
    for (auto& [name, s] : screens::registry())
        notes += name == "frmderrmsg" ? 1 : 0;
    EXPECT_EQ(notes, 1);

    // The same rule is checked for the commencement note opened twice through its pictures: the
    // changed label text survives.
    form<frmdist>().pictime_Click(0);
    form<frmtimin>().lblnote1->setText(QStringLiteral("changed"));
    form<frmdist>().pictime_Click(1);
    EXPECT_EQ(form<frmtimin>().lblnote1->text(), "changed");
}

TEST_F(InfoWindows, RolloverNoteTexts)
{
    show_frmderrmsg();
    frmderrmsg& note = form<frmderrmsg>();
    EXPECT_EQ(note.lblnotetitle->text(), "Rollover funds out of the 457 and 401(k) Plan");
    EXPECT_EQ(note.lblnotetitle1->text(), "457 Plan:");
    EXPECT_EQ(note.lblnotetitle2->text(), "401(k) Plan:");
    // Only the opening sentence of the long 457 text is compared. The 401(k) text is compared
    // whole.
    EXPECT_TRUE(note.lblnote->text().startsWith(
        "Upon severance from City employment, participants in the 457 Plan can rollover their account to either "
        "another eligible retirement plan (457, 401(k) or 403(b)) or an IRA."));
    EXPECT_EQ(note.lblnote1->text(),
              "401(k) Plan participants, either upon severance from City employment or upon reaching age 59 1/2, can "
              "rollover their account to either another eligible retirement plan (457,401(k) or 403(b)) or an IRA.");
    note.cmdnoteok->click();
    EXPECT_FALSE(note.loaded());
}

TEST_F(InfoWindows, MethodNoteIsOneWindowOfItsOwn)
{
    frmdist& options = form<frmdist>();
    // Unlike the other notes, the method note is a top-level window with no parent widget. It is
    // reached through frmethod_if_open, which gives null when the note is not open.
    options.Picmethod_Click(0);
    frmethod* note = frmethod_if_open();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isWindow());
    EXPECT_EQ(note->parentWidget(), nullptr);
    EXPECT_EQ(note->windowTitle(), "Please Note...");
    EXPECT_EQ(note->size(), QSize(tw(8685), tw(6800)));
    note->lbloption->setText(QStringLiteral("changed"));
    // A second click returns the same window, and the changed caption shows that no new load ran.
    options.Picmethod_Click(1);
    EXPECT_EQ(frmethod_if_open(), note);
    EXPECT_EQ(note->lbloption->text(), "changed");

    EXPECT_EQ(note->lblmethod[2]->text(), "3) Partial Lump Sum (Amount Certain) with Periodic Payments");
    EXPECT_EQ(note->lblmethod[4]->text(), "         457 Plan");
    EXPECT_EQ(note->lblmethod[5]->text(), "           401 (k) Plan");
    EXPECT_EQ(note->lblnote1[2]->text(),
              "You may elect to receive a portion of your account in a lump sum payment with the balance made in "
              "periodic payments.   ");
    EXPECT_TRUE(note->lblnote1[1]->text().startsWith(
        "You may elect to receive distribution of your funds on a monthly, quarterly, semi-annual (every six "
        "months), or annual basis."));
    EXPECT_TRUE(note->lblnote1[1]->text().endsWith(' '));
    // The rollover texts are the same as the method screen's note.
    show_frmderrmsg();
    EXPECT_EQ(note->lblnote1[4]->text(), form<frmderrmsg>().lblnote->text());
    EXPECT_EQ(note->lblnote1[5]->text(), form<frmderrmsg>().lblnote1->text());

    note->cmdnoteok->click();
    // settle runs queued work and deferred deletes, so afterwards the closed note is gone. The
    // next click then builds a new one whose caption reads "Method:" again.
    settle();
    EXPECT_EQ(frmethod_if_open(), nullptr);
    options.Picmethod_Click(0);
    ASSERT_NE(frmethod_if_open(), nullptr);
    EXPECT_EQ(frmethod_if_open()->lbloption->text(), "Method:"); // a fresh load
}

// Closed from the keyboard, the method note, a window of its own, gives the
// keys back to the options screen, on the picture that opened it.
TEST_F(InfoWindows, MethodNoteClosedFromTheKeyboardGivesTheKeysBack)
{
    // The main window is made active first so that the key presses below go through real keyboard
    // focus rather than direct calls.
    main_window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
    PictureButton* picture = form<frmdist>().Picmethod[0];
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Space);
    frmethod* note = frmethod_if_open();
    ASSERT_NE(note, nullptr);
    // The note is its own window, so the test waits for it to become active and checks that OK
    // already has the focus before pressing space on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(note));
    ASSERT_EQ(QApplication::focusWidget(), note->cmdnoteok);
    QTest::keyClick(note->cmdnoteok, Qt::Key_Space);
    settle();
    EXPECT_EQ(frmethod_if_open(), nullptr);
    // After the note closes, activation returns to the main window and focus returns to the
    // picture that opened the note.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_window()));
    EXPECT_EQ(QApplication::focusWidget(), picture);
}

TEST_F(InfoWindows, MethodNoteStaysOpenAfterClose)
{
    form<frmdist>().Picmethod_Click(0);
    form<frmdist>().pictime_Click(0);
    // close_all hides the main window and unloads the commencement note, but the parentless method
    // note stays visible and can still be closed with its OK.
    close_all();
    settle();
    EXPECT_FALSE(main_window().isVisible());
    EXPECT_FALSE(form<frmtimin>().loaded());
    ASSERT_NE(frmethod_if_open(), nullptr);
    EXPECT_TRUE(frmethod_if_open()->isVisible());
    frmethod_if_open()->cmdnoteok->click();
    settle();
    EXPECT_EQ(frmethod_if_open(), nullptr);
}

TEST_F(InfoWindows, ExplanationChartOkOkReturnsToOptions)
{
    frmdist& options = form<frmdist>();
    // piclast_Click opens the explanation, which fills the same 8685 by 6800 twip area as the
    // other full screens.
    options.piclast_Click(0);
    frmsarv& explain = form<frmsarv>();
    ASSERT_TRUE(explain.loaded());
    EXPECT_EQ(explain.geometry(), QRect(0, 0, tw(8685), tw(6800)));
    EXPECT_EQ(explain.lbltitle->text(), "How to make your distribution payments last longer");
    EXPECT_EQ(explain.lblsarv[0]->text(),
              "The duration of your distribution payments depends on how much you withdraw from your account and the "
              "rate of return on your investments.");
    EXPECT_TRUE(explain.lblsarv[1]->text().startsWith(
        "You can increase the period for which you receive distribution checks by reducing the amount you withdraw "
        "from your account."));
    EXPECT_TRUE(explain.lblsarv[1]->text().contains("a 75% increase in the duration of your payments!"));
    EXPECT_TRUE(explain.lblsarv[2]->text().startsWith(
        "Your distribution payments can also last longer if your funds earn a higher rate of return."));
    EXPECT_EQ(explain.cmdprev->text(), "   Chart");

    // Clearing the first paragraph marks this load. After the chart's OK the text is back, which
    // shows the explanation was loaded again rather than reshown.
    explain.lblsarv[0]->setText(QString());
    // The button named cmdprev carries the caption "Chart". It unloads the explanation and loads
    // the chart in its place.
    explain.cmdprev->click();
    frmsarv1& chart = form<frmsarv1>();
    EXPECT_FALSE(explain.loaded());
    EXPECT_TRUE(chart.loaded());
    EXPECT_EQ(top(), &chart);

    QTest::mouseClick(chart.picprev, Qt::LeftButton); // OK's icon
    EXPECT_FALSE(chart.loaded());
    EXPECT_TRUE(explain.loaded());
    EXPECT_FALSE(explain.lblsarv[0]->text().isEmpty()); // loaded afresh
    EXPECT_EQ(top(), &explain);

    // The explanation's picture next to the button opens the chart the same way. The chart's
    // cmdprev then returns to the explanation, whose cmdok leaves the options screen on top.
    QTest::mouseClick(explain.picnext, Qt::LeftButton); // the chart icon
    EXPECT_TRUE(chart.loaded());
    chart.cmdprev->click();
    explain.cmdok->click();
    EXPECT_FALSE(explain.loaded());
    EXPECT_FALSE(chart.loaded());
    EXPECT_EQ(top(), &options);
}

TEST_F(InfoWindows, ChartShowsTheFixedFiguresInTheirColours)
{
    // The chart is shown directly, without going through the explanation.
    form<frmsarv1>().show_screen();
    frmsarv1& chart = form<frmsarv1>();
    EXPECT_EQ(chart.lbltitle0->text(), "How to use the chart?");
    EXPECT_TRUE(chart.lblexp->text().startsWith(
        "From the portion of the table colored yellow, determine the rate of your current account balance that you "
        "will withdraw every year."));
    EXPECT_EQ(chart.lblwithd[0]->text(), "Annual Withdrawal Rate");
    EXPECT_EQ(chart.lblretur[0]->text(), "Average Annual Total Return");
    EXPECT_EQ(chart.lbllast[0]->text(), "Years your assets (distribution payments) will last");
    EXPECT_EQ(chart.lbllast[2]->text(),
              "The chart is for illustrative purpose only. It is not intended nor shall it in any way be construed as "
              "a guarantee of the rate of return or the duration of distribution payments.     ");
    EXPECT_EQ(chart.lblwithd[1]->text(), "15%");
    EXPECT_EQ(chart.lblwithd[10]->text(), "6%");
    EXPECT_EQ(chart.lblretur[1]->text(), "4%");
    EXPECT_EQ(chart.lblretur[7]->text(), "10%");
    int figures = 0;
    // Each cell label is named lblretur followed by 8 + 10 * column + row. For example, column 6
    // and row 5 give lblretur73. Each cell's text must equal withdrawal_years for that row and
    // column.
    for (int c = 0; c < withdrawal_columns; ++c)
        for (int r = 0; r < withdrawal_rows; ++r) {
            QLabel* cell = chart.findChild<QLabel*>(QStringLiteral("lblretur%1").arg(8 + 10 * c + r));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(), withdrawal_years(r, c));
            figures += cell->text().isEmpty() ? 0 : 1;
        }
    // Only 55 cells carry a figure; the rest are blank, like the one at 10% withdrawal and 10%
    // return.
    EXPECT_EQ(figures, 55);
    EXPECT_EQ(chart.findChild<QLabel*>("lblretur18")->text(), "8");  // 15% at 5%
    EXPECT_EQ(chart.findChild<QLabel*>("lblretur23")->text(), "14"); // 10% at 5%
    EXPECT_EQ(chart.findChild<QLabel*>("lblretur68")->text(), "11"); // 15% at 10%
    EXPECT_EQ(chart.findChild<QLabel*>("lblretur73")->text(), "");   // 10% at 10%: no figure
    // Grounds: rates yellow, returns red, cells blue.
    const QColor rate = chart.lblwithd[3]->palette().color(QPalette::Window);
    const QColor ret = chart.lblretur[3]->palette().color(QPalette::Window);
    const QColor cell = chart.lblretur[30]->palette().color(QPalette::Window);
    EXPECT_GT(rate.red(), rate.blue());
    EXPECT_GT(rate.green(), rate.blue());
    EXPECT_GT(ret.red(), ret.green());
    EXPECT_GT(cell.blue(), cell.red());
}

// The first line of the important note ends just before the word the second
// line begins with, in whatever font it is shown.
TEST_F(InfoWindows, ImportantNoteLineEndsBeforeItsRepeatedWord)
{
    form<frmsarv1>().show_screen();
    frmsarv1& chart = form<frmsarv1>();
    QLabel* first = chart.lbllast[7];
    EXPECT_EQ(first->text(),
              "The maximum number of years your distribution may last is limited to your life expectancy.");
    EXPECT_EQ(chart.lbllast[8]->text(), "expectancy. Please refer to the life expectancy chart. ");
    // For each point size, fit_important_line runs after the font change. The label must be at
    // least as wide as the text up to "life" and narrower than that text plus " e", so
    // "expectancy" never starts on the first line. Word wrap stays off.
    for (double points : {9.0, 14.0, 6.0}) {
        QFont f = first->font();
        f.setPointSizeF(points);
        first->setFont(f);
        chart.fit_important_line();
        const QFontMetrics fm(first->font());
        const QString shown = "The maximum number of years your distribution may last is limited to your life";
        EXPECT_FALSE(first->wordWrap());
        EXPECT_GE(first->width(), fm.horizontalAdvance(shown)) << points;
        EXPECT_LT(first->width(), fm.horizontalAdvance(shown + " e")) << points;
        // The label must also be at least one line of the current font high, so the text is not
        // clipped vertically.
        EXPECT_GE(first->height(), fm.height());
    }
}

TEST_F(InfoWindows, ChartButtonsOpenTheLifeTableModally)
{
    form<frmsarv1>().show_screen();
    frmsarv1& chart = form<frmsarv1>();
    int opened = 0;
    // The hook answers each modal life table by clicking its cmdprev, and counts only frmlife
    // dialogs.
    set_modal_hook([&opened](QDialog& box) {
        if (auto* life = qobject_cast<frmlife*>(&box)) {
            ++opened;
            EXPECT_TRUE(life->isModal());
            life->cmdprev->click();
        }
    });
    chart.Cmdnext->click();
    QTest::mouseClick(chart.pichart, Qt::LeftButton);
    // Both Cmdnext and the chart picture open the table modally, once each, and the chart stays
    // loaded after both close.
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(chart.loaded());
}

} // namespace
