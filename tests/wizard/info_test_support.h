// Support of the tests of the options screen and the information windows:
// the program started on a fresh copy of the database, a fixed clock, and
// every modal window answered by the test.
#pragma once

#include "core/module1.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/screen.h"
#include "support/program_folder.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace info_test {

class InfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_font_substitutes();
        set_clock(make_date(2010, 3, 1) + 0.5);
        main_window().MDIForm_Load();
        ASSERT_FALSE(main_window().startup_failed());
    }
    void TearDown() override
    {
        clear_modal_hook();
        clear_clock();
    }
    // Lets queued work and deferred deletes run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The loaded screen on top of the main window's area, or null.
    static Screen* top() { return screens::top_screen(); }

    ProgramFolder folder_;
};

} // namespace info_test
