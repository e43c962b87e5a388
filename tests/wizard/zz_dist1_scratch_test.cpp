/*
 * Saves images of the commencement page empty and filled in, of a box raised by a second birth
 * date, and of the rate page with its third rate box checked.
 */
#include "wizard/frmdrate.h"
#include "wizard/frmdist1.h"
#include "dist1_support.h"
#include "frame/inputs.h"
#include <QCheckBox>
#include <QPainter>
#include <QDebug>
namespace {
using dist1_test::WizardTest;
class Dist1Scratch : public WizardTest {};
TEST_F(Dist1Scratch, Shots)
{
    frmdist1& s = form<frmdist1>();
    s.show_screen();
    settle();
    main_window().grab().save("/tmp/dist1_empty.png");
    type_into(s.txtcurvalue, "100000");
    tab();
    QTest::keyClicks(s.mskbirth, "03151945");
    tab();
    choose(s.Cmbfrstyear, "2011");
    choose(s.Cmbfrstmonth, "August");
    main_window().grab().save("/tmp/dist1_filled.png");
    set_modal_hook([&](QDialog& box) {
        QPixmap pm = main_window().grab();
        QPixmap b = box.grab();
        QPainter p(&pm);
        // The box is painted at its offset from the main window, so one image shows both.
        p.drawPixmap(box.pos() - main_window().pos(), b);
        p.end();
        pm.save("/tmp/dist1_msg.png");
        box.accept();
    });
    type_into(s.mskbirth, "02301960");
    tab();
    settle();
    frmdrate& r = form<frmdrate>();
    r.show_screen();
    settle();
    // Set directly rather than clicked, so no clicked signal is sent.
    r.chkrate->at(2)->setChecked(true);
    main_window().grab().save("/tmp/drate.png");
}
}
