// Support of the commencement and rate screen tests: the program started on
// a fresh copy of the database with the clock at 14 June 2010, every modal
// box answered and logged, and the user's moves (typing, Tab, choosing from
// a list, clicking).
#pragma once

#include "core/module1.h"
#include "frame/frmmsg.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/screen.h"
#include "results/frmclaim.h"
#include "support/program_folder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace dist1_test {

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_font_substitutes();
        today(2010, 6, 14);
        main_window().MDIForm_Load();
        ASSERT_FALSE(main_window().startup_failed());
        main_window().show();
        main_window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
        set_modal_hook([this](QDialog& box) {
            if (auto* claim = qobject_cast<frmclaim*>(&box)) {
                shown << QStringLiteral("claim");
                claim->cmdok->click();
            } else if (auto* msg = qobject_cast<frmmsg*>(&box)) {
                shown << module1().msgtext;
                msg->cmdok->click();
            } else {
                shown << QStringLiteral("other");
                box.reject();
            }
        });
    }
    void TearDown() override
    {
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
    QStringList shown;
};

} // namespace dist1_test
