// Walks through the wizard from the commencement page through the method
// page: a full lump sum on to the rate page and its result, and the two
// periodic methods on to the length page.
#include "core/codes.h"
#include "core/module1.h"
#include "frame/frmmsg.h"
#include "frame/inputs.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/screen.h"
#include "results/frmclaim.h"
#include "results/frmlump.h"
#include "support/program_folder.h"
#include "wizard/frmdist1.h"
#include "wizard/frmdist2.h"
#include "wizard/frmdist3.h"
#include "wizard/frmdrate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MethodWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_font_substitutes();
        set_clock(make_date(2010, 6, 14) + 0.43); // 14 June 2010
        main_window().MDIForm_Load();
        ASSERT_FALSE(main_window().startup_failed());
        main_window().show();
        main_window().activateWindow();
        QApplication::setActiveWindow(&main_window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
        set_modal_hook([this](QDialog& box) {
            if (auto* claim = qobject_cast<frmclaim*>(&box)) {
                messages << QStringLiteral("claim");
                claim->cmdok->click();
            } else if (auto* msg = qobject_cast<frmmsg*>(&box)) {
                messages << module1().msgtext;
                msg->cmdok->click();
            } else if (auto* yn = qobject_cast<frmmsg1*>(&box)) {
                messages << QStringLiteral("?") + module1().msgtext;
                yn->cmdyes->click();
            } else {
                messages << QStringLiteral("other");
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

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    static void click(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        settle();
    }
    static void type_into(QWidget* w, const QString& text)
    {
        w->setFocus(Qt::MouseFocusReason);
        settle();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->lineEdit()->selectAll();
        QTest::keyClicks(w, text);
    }
    static void tab()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    static void choose(QComboBox* list, const QString& entry)
    {
        const int i = list->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        list->setFocus(Qt::MouseFocusReason);
        settle();
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QModelIndex index = view->model()->index(i, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QApplication::processEvents();
        QApplication::setActiveWindow(&main_window());
        settle();
    }
    static QString top_name()
    {
        Screen* top = screens::top_screen();
        return top ? top->objectName() : QStringLiteral("none");
    }

    // Balance 125,000, born 10 March 1945, first payment in August 2010.
    void commencement()
    {
        frmdist1& s = form<frmdist1>();
        s.show_screen();
        settle();
        type_into(s.txtcurvalue, QStringLiteral("125000"));
        tab();
        type_into(s.mskbirth, QStringLiteral("03101945"));
        tab();
        choose(s.Cmbfrstyear, QStringLiteral("2010"));
        choose(s.Cmbfrstmonth, QStringLiteral("August"));
        click(s.picnext);
        ASSERT_EQ(top_name(), QStringLiteral("frmdist2")) << messages.join('|').toStdString();
    }

    ProgramFolder folder_;
    QStringList messages;
};

TEST_F(MethodWalk, FullLumpSumToItsResult)
{
    commencement();
    frmdist2& s = form<frmdist2>();
    click(s.optmethod->at(0));
    click(s.picnext);
    ASSERT_EQ(top_name(), QStringLiteral("frmdrate")) << messages.join('|').toStdString();
    const Module1& m = module1();
    EXPECT_EQ(m.method, method_code::lump_sum);
    EXPECT_EQ(m.freq, freq_code::none);
    EXPECT_EQ(m.paylength, paylength_code::none);

    frmdrate& r = form<frmdrate>();
    click(r.chkrate->at(1));
    click(r.picnext);
    EXPECT_EQ(top_name(), QStringLiteral("frmlump")) << messages.join('|').toStdString();
    EXPECT_EQ(messages, QStringList{QStringLiteral("claim")});

    // Back through the rate page to the method page, which kept its choice.
    form<frmlump>().unload();
    settle();
    click(r.picprev);
    EXPECT_EQ(top_name(), QStringLiteral("frmdist2"));
    EXPECT_EQ(s.optmethod->chosen(), 0);
}

TEST_F(MethodWalk, PeriodicPaymentsToTheLengthPage)
{
    commencement();
    frmdist2& s = form<frmdist2>();
    click(s.optmethod->at(1));
    click(s.picnext);
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Invalid periodic payments selection. Select frequency of period payments.")});
    EXPECT_EQ(top_name(), QStringLiteral("frmdist2"));
    messages.clear();
    click(s.chkperiod->at(1));
    click(s.picnext);
    ASSERT_EQ(top_name(), QStringLiteral("frmdist3")) << messages.join('|').toStdString();
    const Module1& m = module1();
    EXPECT_EQ(m.method, method_code::periodic);
    EXPECT_EQ(m.freq, freq_code::quarterly);
    EXPECT_EQ(m.partial, 0);
    EXPECT_EQ(m.partage, 65); // August 2010, the birth month passed
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(MethodWalk, PartialLumpSumToTheLengthPage)
{
    commencement();
    frmdist2& s = form<frmdist2>();
    click(s.optmethod->at(2));
    EXPECT_EQ(s.cmbscnmonth->text(), QStringLiteral("September")); // after the first payment
    EXPECT_EQ(s.cmbscnyear->text(), QStringLiteral("2010"));
    type_into(s.txtpartial, QStringLiteral("25000"));
    tab();
    click(s.chkpartial->at(0));
    choose(s.cmbscnyear, QStringLiteral("2011"));
    choose(s.cmbscnmonth, QStringLiteral("January"));
    click(s.picnext);
    ASSERT_EQ(top_name(), QStringLiteral("frmdist3")) << messages.join('|').toStdString();
    const Module1& m = module1();
    EXPECT_EQ(m.method, method_code::partial_lump_sum);
    EXPECT_EQ(m.partial, 25000);
    EXPECT_EQ(m.freq, freq_code::monthly);
    EXPECT_EQ(m.scndmonth, 1);
    EXPECT_EQ(m.scndyear, 2011);
    EXPECT_EQ(m.curage, 65); // the nearest age: 65 and 3 months
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // The length page's Previous brings the method page back as it was.
    click(form<frmdist3>().picprev);
    ASSERT_EQ(top_name(), QStringLiteral("frmdist2"));
    EXPECT_EQ(s.cmbscnmonth->text(), QStringLiteral("January"));
    EXPECT_EQ(s.cmbscnyear->text(), QStringLiteral("2011"));
    EXPECT_EQ(s.cmbscnmonth->list_count(), 12);
}

} // namespace
