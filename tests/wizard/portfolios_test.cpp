// The sample portfolios on the rate screen: the hints that follow the
// pointer, the portfolio window opened from a hint and where it opens, and
// the note of all four portfolios.
#include "core/portfolios.h"
#include "frame/inputs.h"
#include "frame/twips.h"
#include "wizard/frmPortfolios.h"
#include "wizard/frmdnote.h"
#include "wizard/frmdrate.h"
#include "wizard/portfolio_pictures.h"
#include "wizard_test_support.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using wizard_test::InfoTest;

// A rate screen standing in for the real one: the standard size, the
// pictures in its upper half.
class PortfolioPictures : public InfoTest {
protected:
    void SetUp() override
    {
        InfoTest::SetUp();
        rate_ = new Screen(screen_host());
        rate_->setObjectName(QStringLiteral("rate_stand_in"));
        rate_->setGeometry(0, 0, tw(8685), tw(6800));
        pictures_ = new portfolio_pictures(rate_);
        rate_->show_screen();
    }
    // The hints shown: -1 for none, else the index of the one shown;
    // fails when more than one is.
    int hint_shown() const
    {
        int shown = -1, count = 0;
        for (int i = 0; i < 4; ++i)
            if (pictures_->lblport[i]->isVisibleTo(pictures_)) {
                shown = i;
                ++count;
            }
        EXPECT_LE(count, 1);
        return shown;
    }
    Screen* rate_ = nullptr;
    portfolio_pictures* pictures_ = nullptr;
};

struct Step {
    std::function<void(portfolio_pictures&)> run;
};
Step over(int index, double x, double y)
{
    return {[=](portfolio_pictures& p) { p.picrate_MouseMove(index, x, y); }};
}
const Step background{[](portfolio_pictures& p) { p.Form_MouseMove(); }};
const Step note{[](portfolio_pictures& p) { p.picnote_MouseMove(); }};
Step pop(int flag)
{
    return {[=](portfolio_pictures& p) { p.get_pop(flag); }};
}

struct HoverCase {
    const char* name;
    std::vector<Step> steps;
    int hint;       // the hint shown, -1 none
    QPoint at;      // its place in its picture (twips), when shown
    bool note_hint; // the note's hint shown
};

class PortfolioHover : public PortfolioPictures, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(PortfolioHover, HintsAfterMoves)
{
    for (const Step& s : GetParam().steps)
        s.run(*pictures_);
    EXPECT_EQ(hint_shown(), GetParam().hint);
    if (GetParam().hint >= 0) {
        EXPECT_EQ(pictures_->lblport[GetParam().hint]->pos(), QPoint(tw(GetParam().at.x()), tw(GetParam().at.y())));
    }
    EXPECT_EQ(pictures_->lblnote->isVisibleTo(pictures_), GetParam().note_hint);
}

INSTANTIATE_TEST_SUITE_P(
    Portfolios, PortfolioHover,
    ::testing::Values(HoverCase{"Nothing", {}, -1, {}, false},
                      HoverCase{"HintAtPointer", {over(0, 300, 150)}, 0, {300, 150}, false},
                      HoverCase{"HintFollowsPointer", {over(2, 300, 150), over(2, 1200, 600)}, 2, {1200, 600}, false},
                      HoverCase{"StraightToAnotherPicture", {over(0, 300, 150), over(3, 90, 45)}, 3, {90, 45}, false},
                      HoverCase{"Background", {over(1, 300, 150), background}, -1, {}, false},
                      HoverCase{"NoteHint", {note}, -1, {}, true},
                      HoverCase{"NoteKeepsPictureHint", {over(1, 300, 150), note}, 1, {300, 150}, true},
                      HoverCase{"BackgroundHidesAll", {over(1, 300, 150), note, background}, -1, {}, false},
                      HoverCase{"PictureAfterNoteLeavesNoteHint", {note, over(0, 30, 30)}, 0, {30, 30}, true},
                      HoverCase{"PopTwoChangesNothing", {over(3, 60, 60), pop(2)}, 3, {60, 60}, false},
                      HoverCase{"PopMinusOneChangesNothing", {note, pop(-1)}, -1, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The real pointer: the hint follows it over the picture, stays put while
// the pointer is on it, can be clicked; bare background hides it.
TEST_F(PortfolioPictures, RealPointerAndClick)
{
    QLabel* pic = pictures_->picrate[1];
    QTest::mouseMove(pic, QPoint(40, 30));
    EXPECT_EQ(hint_shown(), 1);
    EXPECT_EQ(pictures_->lblport[1]->pos(), QPoint(40, 30));
    QTest::mouseMove(pic, QPoint(60, 20));
    EXPECT_EQ(pictures_->lblport[1]->pos(), QPoint(60, 20));
    // Onto the hint itself: it stays where it is.
    QTest::mouseMove(pictures_->lblport[1], QPoint(10, 5));
    EXPECT_EQ(pictures_->lblport[1]->pos(), QPoint(60, 20));
    EXPECT_EQ(hint_shown(), 1);
    // The title label is no background.
    QTest::mouseMove(pictures_->lblratetitle, QPoint(3, 3));
    EXPECT_EQ(hint_shown(), 1);

    std::optional<int> frame;
    set_modal_hook([&frame](QDialog& box) {
        if (auto* w = qobject_cast<frmPortfolios*>(&box)) {
            frame = w->shown_frame();
            w->cmdpok->click();
        }
    });
    QTest::mouseClick(pictures_->lblport[1], Qt::LeftButton, {}, QPoint(10, 5));
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(*frame, 1);
    EXPECT_EQ(hint_shown(), -1); // the clicked hint is hidden

    QTest::mouseMove(pictures_->picrate[2], QPoint(20, 20));
    EXPECT_EQ(hint_shown(), 2);
    // The rate screen's bare background below the pictures.
    QTest::mouseMove(rate_, QPoint(rate_->width() / 2, rate_->height() - 10));
    EXPECT_EQ(hint_shown(), -1);
    QTest::mouseMove(pictures_->picnote, QPoint(3, 3));
    EXPECT_TRUE(pictures_->lblnote->isVisibleTo(pictures_));
    QTest::mouseMove(pictures_, QPoint(pictures_->width() / 2, tw(2040))); // between the rows of pictures
    EXPECT_FALSE(pictures_->lblnote->isVisibleTo(pictures_));
}

struct WindowCase {
    const char* name;
    int index;
    double anchor_top;
    double anchor_left;
};

class PortfolioWindow : public PortfolioPictures, public ::testing::WithParamInterface<WindowCase> {};

// The window opens over the other column, from the main window's place kept
// at start-up (even after the main window moved), and shows the clicked
// portfolio's frame at frame 0's place.
TEST_P(PortfolioWindow, HintClickOpensWindowInItsPlace)
{
    const WindowCase& c = GetParam();
    Module1& m = module1();
    m.mditop = 1200;
    m.mdileft = 2400;
    main_window().move(500, 400);
    bool opened = false;
    set_modal_hook([&](QDialog& box) {
        auto* w = qobject_cast<frmPortfolios*>(&box);
        ASSERT_NE(w, nullptr);
        opened = true;
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(w->windowTitle(), "Sample Investment Allocation Portfolios");
        EXPECT_EQ(w->pos(), QPoint(tw(c.anchor_left + 2400 - 100), tw(c.anchor_top + 1200)));
        EXPECT_EQ(w->shown_frame(), c.index);
        EXPECT_EQ(w->framPort[c.index]->pos(), QPoint(tw(360), tw(120)));
        const QList<QLabel*> lines = w->framPort[c.index]->findChildren<QLabel*>();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first()->text(), portfolios()[static_cast<size_t>(c.index)].title);
        EXPECT_TRUE(lines.first()->font().bold());
        EXPECT_TRUE(lines[1]->font().underline()); // the equity group line
        w->cmdpok->click();
        EXPECT_FALSE(w->isVisible());
    });
    pictures_->picrate_MouseMove(c.index, 200, 200);
    pictures_->lblport_Click(c.index);
    EXPECT_TRUE(opened);
    EXPECT_EQ(m.portindex, c.index);
    EXPECT_EQ(m.porttop, c.anchor_top);
    EXPECT_EQ(m.portleft, c.anchor_left);
    EXPECT_FALSE(pictures_->lblport[c.index]->isVisibleTo(pictures_));
}

INSTANTIATE_TEST_SUITE_P(Portfolios, PortfolioWindow,
                         ::testing::Values(WindowCase{"UpperLeft", 0, 480, 4140}, WindowCase{"UpperRight", 1, 480, 360},
                                           WindowCase{"LowerLeft", 2, 480, 4140},
                                           WindowCase{"LowerRight", 3, 480, 360}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortfolioPictures, DoubleClickOnHintOpensWindowToo)
{
    int opened = 0;
    set_modal_hook([&opened](QDialog& box) {
        if (qobject_cast<frmPortfolios*>(&box))
            ++opened;
    });
    pictures_->picrate_MouseMove(2, 150, 150);
    QTest::mouseDClick(pictures_->lblport[2], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_GE(opened, 1);
    EXPECT_EQ(module1().portindex, 2);
}

TEST_F(PortfolioPictures, TitlesAndHintTexts)
{
    EXPECT_EQ(pictures_->lblratetitle->text(), "Pre-Arranged Portfolios");
    EXPECT_EQ(pictures_->lblnote->text(), " Click here for more information");
    for (PortfolioHint* hint : pictures_->lblport)
        EXPECT_EQ(hint->text(), "Click the picture for detailed information");
    for (int i = 0; i < 4; ++i) {
        const QRect r = pictures_->picrate[i]->geometry();
        const twips_point place = portfolio_picture_place(i);
        EXPECT_EQ(r.topLeft(), QPoint(tw(place.left), tw(place.top)));
        EXPECT_EQ(r.width(), tw(3800));
    }
}

TEST_F(PortfolioPictures, NotePictureOpensTheNoteOfAllFour)
{
    QTest::mouseClick(pictures_->picnote, Qt::LeftButton);
    frmdnote& note = form<frmdnote>();
    ASSERT_TRUE(note.loaded());
    EXPECT_EQ(top(), &note);
    EXPECT_EQ(note.geometry(), QRect(0, 0, tw(8685), tw(6800)));
    EXPECT_EQ(note.lbltitle->text(), "Sample Investment Allocation Portfolios*");
    EXPECT_EQ(note.lblnote->text(),
              "* The funds that make up the four pre-arranged portfolios are varying percentages of the"
              "             Plan's core investment options.");
    EXPECT_EQ(note.block_lines(0).first(), "Low Risk/Low Return Portfolio");
    EXPECT_EQ(note.block_lines(1).first(), "Moderately Low Return/Rsk Portfolio");
    EXPECT_EQ(note.block_lines(3),
              QStringList({"High Return/High Risk Portfolio", "Equity Funds - 80%", "40% Equity Index",
                           "10% Mid-Cap Equity", "20% International Equity", "10% Small-Cap Equity",
                           "Fixed Income Funds - 20%", "10% Stable Income Fund", "10% Bond Fund"}));
    // Upper left, upper right, lower left, lower right.
    EXPECT_LT(note.framnote[0]->x(), note.framnote[1]->x());
    EXPECT_EQ(note.framnote[0]->y(), note.framnote[1]->y());
    EXPECT_LT(note.framnote[1]->y(), note.framnote[3]->y());
    EXPECT_EQ(note.framnote[2]->x(), note.framnote[0]->x());
    note.cmdnoteok->click();
    EXPECT_FALSE(note.loaded());
    EXPECT_EQ(top(), rate_);
}

} // namespace

namespace {

// The real rate screen carries the pictures in its upper half, above its
// rate boxes; its own bare background hides the hints too.
TEST_F(PortfolioPictures, RateScreenCarriesThePictures)
{
    frmdrate& rate = form<frmdrate>();
    rate.show_screen();
    auto* pictures = qobject_cast<portfolio_pictures*>(rate.portfolio_area);
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->parentWidget(), &rate);
    EXPECT_EQ(pictures->pos(), QPoint(0, 0));
    EXPECT_LE(pictures->geometry().bottom(), rate.Frame1->geometry().top());
    QTest::mouseMove(pictures->picrate[3], QPoint(30, 30));
    EXPECT_TRUE(pictures->lblport[3]->isVisibleTo(pictures));
    QTest::mouseMove(&rate, QPoint(rate.width() / 2, rate.height() - 3));
    EXPECT_FALSE(pictures->lblport[3]->isVisibleTo(pictures));
}

} // namespace
