// Walks through the wizard from the commencement page through the method
// page: a full lump sum on to the rate page and its result, and the two
// periodic methods on to the length page.
#include "core/codes.h"
#include "core/module1.h"
#include "frame/inputs.h"
#include "frame/screen.h"
#include "results/frmlump.h"
#include "wizard/frmdist1.h"
#include "wizard/frmdist2.h"
#include "wizard/frmdist3.h"
#include "wizard/frmdrate.h"
#include "wizard_test_support.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using wizard_test::top_name;

class MethodWalk : public wizard_test::WizardTest {};

TEST_F(MethodWalk, FullLumpSumToItsResult)
{
    commencement();
    frmdist2& s = form<frmdist2>();
    click(s.optmethod->at(0));
    click(s.picnext);
    ASSERT_EQ(top_name(), QStringLiteral("frmdrate")) << shown.join('|').toStdString();
    const Module1& m = module1();
    EXPECT_EQ(m.method, method_code::lump_sum);
    EXPECT_EQ(m.freq, freq_code::none);
    EXPECT_EQ(m.paylength, paylength_code::none);

    frmdrate& r = form<frmdrate>();
    click(r.chkrate->at(1));
    click(r.picnext);
    EXPECT_EQ(top_name(), QStringLiteral("frmlump")) << shown.join('|').toStdString();
    EXPECT_EQ(shown, QStringList{QStringLiteral("claim")});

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
    EXPECT_EQ(shown,
              QStringList{QStringLiteral("Invalid periodic payments selection. Select frequency of period payments.")});
    EXPECT_EQ(top_name(), QStringLiteral("frmdist2"));
    shown.clear();
    click(s.chkperiod->at(1));
    click(s.picnext);
    ASSERT_EQ(top_name(), QStringLiteral("frmdist3")) << shown.join('|').toStdString();
    const Module1& m = module1();
    EXPECT_EQ(m.method, method_code::periodic);
    EXPECT_EQ(m.freq, freq_code::quarterly);
    EXPECT_EQ(m.partial, 0);
    EXPECT_EQ(m.partage, 65); // August 2010, the birth month passed
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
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
    ASSERT_EQ(top_name(), QStringLiteral("frmdist3")) << shown.join('|').toStdString();
    const Module1& m = module1();
    EXPECT_EQ(m.method, method_code::partial_lump_sum);
    EXPECT_EQ(m.partial, 25000);
    EXPECT_EQ(m.freq, freq_code::monthly);
    EXPECT_EQ(m.scndmonth, 1);
    EXPECT_EQ(m.scndyear, 2011);
    EXPECT_EQ(m.curage, 65); // the nearest age: 65 and 3 months
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();

    // The length page's Previous brings the method page back as it was.
    click(form<frmdist3>().picprev);
    ASSERT_EQ(top_name(), QStringLiteral("frmdist2"));
    EXPECT_EQ(s.cmbscnmonth->text(), QStringLiteral("January"));
    EXPECT_EQ(s.cmbscnyear->text(), QStringLiteral("2011"));
    EXPECT_EQ(s.cmbscnmonth->list_count(), 12);
}

} // namespace
