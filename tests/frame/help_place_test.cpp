// Where the help window opens, from the main window, the button panel of the
// screen that opened it and the room on the desktop.
#include "frame/help.h"

#include <gtest/gtest.h>

namespace {

struct PlaceCase {
    const char* name;
    QRect desktop;
    QRect main;   // the main window with its frame
    QRect client; // its client area
    QRect panel;
    QRect expected;
};

// The standard screen's button panel: 473 pixels into the client area, 220
// down, 93 by 203.
QRect panel_at(const QRect& client)
{
    return QRect(client.left() + 473, client.top() + 220, 93, 203);
}

// A main window's frame: a title bar of 24 pixels, borders of 4.
QRect framed(const QRect& client)
{
    return client.adjusted(-4, -24, 4, 4);
}

const QSize help_size(560, 520);

class HelpPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HelpPlace, BesideTheMainWindowElseClearOfThePanelAndTheFrame)
{
    const PlaceCase& c = GetParam();
    const QRect r = help_place(c.main, c.client, c.panel, c.desktop, help_size);
    EXPECT_EQ(r, c.expected);
    EXPECT_TRUE(c.desktop.contains(r));
    EXPECT_FALSE(r.intersects(c.panel));
    EXPECT_FALSE(covers_frame(r, c.main, c.client));
}

const QRect wide(0, 0, 1920, 1080);
const QRect small(0, 0, 1024, 768);
const QRect medium(0, 0, 1280, 800);

PlaceCase unframed(const char* name, const QRect& desktop, const QRect& main, const QRect& expected)
{
    return PlaceCase{name, desktop, main, main, panel_at(main), expected};
}

INSTANTIATE_TEST_SUITE_P(
    Frame, HelpPlace,
    ::testing::Values(
        unframed("RoomAtTheRight", wide, QRect(100, 100, 580, 480), QRect(688, 100, 560, 520)),
        unframed("RoomAtTheLeftOnly", wide, QRect(1300, 100, 580, 480), QRect(732, 100, 560, 520)),
        unframed("KeptOnTheDesktopBelow", wide, QRect(100, 700, 580, 480), QRect(688, 560, 560, 520)),
        unframed("DesktopOnTheRightOfAnother", QRect(1920, 0, 1920, 1080), QRect(2020, 100, 580, 480),
                 QRect(2608, 100, 560, 520)),
        // Too little room beside for the whole window: narrowed to
        // the room at the right, clear of the main window.
        unframed("NarrowedBesideWhereThereIsRoomEnough", medium, QRect(350, 160, 580, 480), QRect(938, 160, 342, 520)),
        // The main window against the right edge of the desktop:
        // beside it at the left, narrowed, clear of its title bar.
        PlaceCase{"MainWindowAgainstTheRightEdge", small, framed(QRect(440, 144, 580, 480)), QRect(440, 144, 580, 480),
                  panel_at(QRect(440, 144, 580, 480)), QRect(0, 120, 428, 520)},
        // No room beside worth a window: inside the client area,
        // beside the panel, under the title bar.
        PlaceCase{"NoRoomBesideLiesInTheClientArea", small, framed(QRect(222, 144, 580, 480)),
                  QRect(222, 144, 580, 480), panel_at(QRect(222, 144, 580, 480)), QRect(222, 144, 465, 480)},
        // A panel at the left of its screen: the window lies at its right.
        PlaceCase{"PanelAtTheLeft", small, framed(QRect(222, 144, 580, 480)), QRect(222, 144, 580, 480),
                  QRect(230, 300, 90, 200), QRect(328, 144, 474, 480)},
        // A desktop lower than the window: as tall as the desktop.
        PlaceCase{"LowDesktop", QRect(0, 0, 1920, 400), QRect(100, 0, 580, 400), QRect(100, 0, 580, 400),
                  QRect(573, 220, 93, 150), QRect(688, 0, 560, 400)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
