// Support of the wizard screen tests: the program started on a fresh copy of
// the database with the clock fixed, every modal box answered and logged,
// and the user's moves (typing, Tab, choosing from a list, clicking).
#pragma once

#include "core/module1.h"
#include "frame/frmmsg.h"
#include "frame/inputs.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/screen.h"
#include "results/frmclaim.h"
#include "support/program_folder.h"
#include "support/startup.h"
#include "wizard/frmdist1.h"
#include "wizard/frmdist2.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QEvent>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace wizard_test {

// Starts the program at the time `now` on the database in the test's
// program folder.
inline void start_program(double now)
{
    set_clock(now);
    ASSERT_TRUE(start_up());
}

// The screen on top of the main window's area, by name.
inline QString top_name()
{
    Screen* top = screens::top_screen();
    return top ? top->objectName() : QStringLiteral("none");
}
inline bool on_top(const char* name)
{
    Screen* top = screens::top_screen();
    return top && top->objectName() == QLatin1String(name);
}

// The program shown and active on 14 June 2010; the disclaimer and the
// messages are answered with OK, the questions with Yes.
class WizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(start_program(make_date(2010, 6, 14) + 0.43));
        main_window().show();
        main_window().activateWindow();
        QApplication::setActiveWindow(&main_window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
        set_modal_hook([this](QDialog& box) {
            if (auto* claim = qobject_cast<frmclaim*>(&box)) {
                shown << QStringLiteral("claim");
                claim->cmdok->click();
            } else if (auto* msg = qobject_cast<frmmsg*>(&box)) {
                shown << module1().msgtext;
                msg->cmdok->click();
            } else if (auto* yn = qobject_cast<frmmsg1*>(&box)) {
                shown << QStringLiteral("?") + module1().msgtext;
                yn->cmdyes->click();
            } else {
                shown << QStringLiteral("other");
                box.reject();
            }
            QApplication::processEvents();
            QApplication::setActiveWindow(&main_window());
        });
    }
    void TearDown() override
    {
        screens::unload_all();
        clear_modal_hook();
        clear_clock();
    }

    // Today at a quarter past ten.
    static void today(int y, int m, int d) { set_clock(make_date(y, m, d) + 0.43); }

    // The messages shown (the disclaimer left out).
    QStringList messages() const
    {
        QStringList m = shown;
        m.removeAll(QStringLiteral("claim"));
        return m;
    }

    static QWidget* focused() { return QApplication::focusWidget(); }
    // Tab from wherever the focus is.
    static void tab()
    {
        settle();
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), Qt::Key_Tab);
        settle();
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // A click near the left edge: an option or a box answers on its mark
    // and caption.
    static void click(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        settle();
    }
    // The user clicks into a box and types.
    static void type_into(QWidget* w, const QString& text)
    {
        settle();
        QTest::mouseClick(w, Qt::LeftButton);
        w->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, text);
        settle();
    }
    // The user opens a list and clicks one of its entries.
    static void choose(QComboBox* list, const QString& entry)
    {
        const int i = list->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        settle();
        list->setFocus(Qt::MouseFocusReason);
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QModelIndex index = view->model()->index(i, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        settle();
    }
    // The commencement page filled in: the balance and the birth date, each
    // left with Tab, then the year and the month of the first payment.
    static void fill_commencement(frmdist1& s, const QString& balance, const QString& birth, const QString& year,
                                  const QString& month)
    {
        type_into(s.txtcurvalue, balance);
        tab();
        type_into(s.mskbirth, birth);
        tab();
        choose(s.Cmbfrstyear, year);
        choose(s.Cmbfrstmonth, month);
    }
    // The commencement page shown, filled in for a balance of 125,000, born
    // 10 March 1945, first payment in August 2010, and left with Next for
    // the method page.
    void commencement()
    {
        frmdist1& s = form<frmdist1>();
        s.show_screen();
        settle();
        fill_commencement(s, QStringLiteral("125000"), QStringLiteral("03101945"), QStringLiteral("2010"),
                          QStringLiteral("August"));
        click(s.picnext);
        ASSERT_TRUE(on_top("frmdist2")) << top_name().toStdString() << " " << shown.join('|').toStdString();
    }
    // The method page: a full lump sum; periodic payments monthly; or
    // 25,000 first and monthly payments after it.
    static void choose_method(method_code method)
    {
        frmdist2& s = form<frmdist2>();
        if (method == method_code::lump_sum) {
            click(s.optmethod->at(0));
        } else if (method == method_code::periodic) {
            click(s.optmethod->at(1));
            click(s.chkperiod->at(0));
        } else {
            click(s.optmethod->at(2));
            type_into(s.txtpartial, QStringLiteral("25000"));
            tab();
            click(s.chkpartial->at(0));
        }
    }
    // Lets queued work run; the main window is active again once a box
    // has gone, as it is when a person closes the box.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        if (QApplication::activeWindow() != &main_window()) {
            main_window().activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&main_window()));
        }
    }

    ProgramFolder folder_;
    // Every box shown: "claim" for the disclaimer, a message's text, "?" and
    // a question's text, "other" for any other box.
    QStringList shown;
};

// The program started on 1 March 2010 and not shown; the test answers the
// modal windows it opens.
class InfoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start_program(make_date(2010, 3, 1) + 0.5)); }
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

} // namespace wizard_test
