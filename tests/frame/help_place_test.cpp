// Where the help window opens, from the main window, the button panel of the
// screen that opened it and the room on the desktop.
#include "frame/help.h"

#include <gtest/gtest.h>

namespace {

struct PlaceCase {
    const char* name;
    QRect desktop;
    QRect main;
    QRect panel;
    QRect expected;
};

// The standard screen's button panel: 473 pixels in, 220 down, 93 by 203.
QRect panel_at(const QRect& main)
{
    return QRect(main.left() + 473, main.top() + 220, 93, 203);
}

const QSize help_size(560, 520);

class HelpPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HelpPlace, BesideTheMainWindowElseClearOfThePanel)
{
    const PlaceCase& c = GetParam();
    const QRect r = help_place(c.main, c.panel, c.desktop, help_size);
    EXPECT_EQ(r, c.expected);
    EXPECT_TRUE(c.desktop.contains(r));
    EXPECT_FALSE(r.intersects(c.panel));
}

const QRect wide(0, 0, 1920, 1080);
const QRect small(0, 0, 1024, 768);
const QRect medium(0, 0, 1280, 800);

INSTANTIATE_TEST_SUITE_P(
    Frame, HelpPlace,
    ::testing::Values(PlaceCase{"RoomAtTheRight", wide, QRect(100, 100, 580, 480), panel_at(QRect(100, 100, 580, 480)),
                                QRect(688, 100, 560, 520)},
                      PlaceCase{"RoomAtTheLeftOnly", wide, QRect(1300, 100, 580, 480),
                                panel_at(QRect(1300, 100, 580, 480)), QRect(732, 100, 560, 520)},
                      PlaceCase{"KeptOnTheDesktopBelow", wide, QRect(100, 700, 580, 480),
                                panel_at(QRect(100, 700, 580, 480)), QRect(688, 560, 560, 520)},
                      PlaceCase{"DesktopOnTheRightOfAnother", QRect(1920, 0, 1920, 1080), QRect(2020, 100, 580, 480),
                                panel_at(QRect(2020, 100, 580, 480)), QRect(2608, 100, 560, 520)},
                      // No room beside: the right edge would need a window too narrow
                      // beside the panel, so the left edge, which covers more of the
                      // main window but none of its buttons.
                      PlaceCase{"NoRoomBesideTakesTheLeftEdge", small, QRect(222, 144, 580, 480),
                                panel_at(QRect(222, 144, 580, 480)), QRect(0, 144, 560, 520)},
                      // No room beside: at the right edge, narrowed to stop before the
                      // panel, it covers far less than at the left edge.
                      PlaceCase{"NoRoomBesideCoversLeastAtTheRight", medium, QRect(350, 160, 580, 480),
                                panel_at(QRect(350, 160, 580, 480)), QRect(924, 160, 356, 520)},
                      // A panel at the left of its screen keeps the window off the left edge.
                      PlaceCase{"PanelAtTheLeft", small, QRect(222, 144, 580, 480), QRect(230, 300, 90, 200),
                                QRect(464, 144, 560, 520)},
                      // A desktop lower than the window: as tall as the desktop.
                      PlaceCase{"LowDesktop", QRect(0, 0, 1920, 400), QRect(100, 0, 580, 400), QRect(573, 220, 93, 150),
                                QRect(688, 0, 560, 400)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
