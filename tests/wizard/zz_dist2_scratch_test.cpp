/*
 * Shows the method page on a fresh database with the clock at 15 May 2010 and Module1 filled in by
 * hand, as the commencement page would leave it. It then saves images of the page with no method
 * chosen, with a partial lump sum of 25,000, and of any box raised after switching to periodic
 * payments and clicking Cmdnext.
 */
#include "wizard/frmdist2.h"
#include "core/module1.h"
#include "frame/frmmsg.h"
#include "frame/inputs.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "support/program_folder.h"
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(Dist2Scratch, Shots)
{
    ProgramFolder folder;
    install_font_substitutes();
    ASSERT_EQ(open_db(), QString());
    set_clock(make_date(2010, 5, 15) + 0.45);
    Module1& m = module1();
    // Clears Module1 first, so only the fields set next differ from their reset values.
    m.reset_vars();
    m.birthdate = make_date(1945, 3, 10);
    m.curage = 65; m.partage = 65; m.curvalue = 125000; m.frstmonth = 6; m.frstyear = 2010;
    main_window().show();
    QApplication::setActiveWindow(&main_window());
    QTest::qWaitForWindowActive(&main_window());
    frmdist2& s = form<frmdist2>();
    s.show_screen();
    QApplication::processEvents();
    s.grab().save("/tmp/dist2_none.png");
    QTest::mouseClick(s.optmethod->at(2), Qt::LeftButton, {}, QPoint(6, 8));
    QApplication::processEvents();
    QTest::keyClicks(s.txtpartial, "25000");
    QTest::keyClick(s.txtpartial, Qt::Key_Return);
    QTest::mouseClick(s.chkpartial->at(0), Qt::LeftButton, {}, QPoint(6, 8));
    QApplication::processEvents();
    s.grab().save("/tmp/dist2_m3.png");
    // Each box is saved alone and over the main window, then rejected.
    set_modal_hook([](QDialog& box) {
        QApplication::processEvents();
        box.grab().save("/tmp/dist2_box.png");
        main_window().grab().save("/tmp/dist2_withbox.png");
        box.reject();
    });
    QTest::mouseClick(s.optmethod->at(1), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(s.Cmdnext, Qt::LeftButton);
    QApplication::processEvents();
    main_window().grab().save("/tmp/dist2_main.png");
}
