// Starts the program as main() does and waits, as the participant would,
// until the start-up screen has been painted and has checked the database.
#pragma once

#include "frame/frmodyxd.h"
#include "frame/mdifrmd.h"
#include "frame/screen.h"

#include <QDeadlineTimer>
#include <QTest>

// Waits for the start-up screen's database check; false if it never ran.
inline bool wait_for_database_check()
{
    const QDeadlineTimer deadline(10000);
    while (form<frmodyxd>().database_pending() && !deadline.hasExpired())
        QTest::qWait(1);
    return !form<frmodyxd>().database_pending();
}

// True when the program started and its database opened.
inline bool start_up()
{
    install_font_substitutes();
    main_window().MDIForm_Load();
    return wait_for_database_check() && !main_window().startup_failed();
}
