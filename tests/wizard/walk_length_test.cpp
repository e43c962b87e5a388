// Walks through the wizard as a participant would, from the commencement
// page through the method and length pages and the rate page to the result,
// once for each length of payment (number, dollar amount, single and joint
// life expectancy) and for both periodic methods. The schedule the result
// screen wrote is checked against the schedule engines run on the scenario
// the pages left.
#include "core/codes.h"
#include "core/growth.h"
#include "core/length_rules.h"
#include "core/module1.h"
#include "core/schedule_calc.h"
#include "core/schedule_store.h"
#include "frame/inputs.h"
#include "frame/screen.h"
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

using wizard_test::on_top;
using wizard_test::top_name;

class LengthWalk : public wizard_test::WizardTest {
protected:
    // Method: periodic payments monthly, or 25,000 first and monthly
    // payments from January 2011.
    void method(method_code method)
    {
        frmdist2& s = form<frmdist2>();
        choose_method(method);
        if (method == method_code::partial_lump_sum) {
            choose(s.cmbscnyear, QStringLiteral("2011"));
            choose(s.cmbscnmonth, QStringLiteral("January"));
        }
        click(s.picnext);
        ASSERT_TRUE(on_top("frmdist3")) << top_name().toStdString() << " " << messages().join('|').toStdString();
    }
    // Length: the option and its entry.
    void length(int option, const QString& entry)
    {
        frmdist3& s = form<frmdist3>();
        click(s.optlength->at(option == 3 ? 2 : option));
        if (option == 0)
            type_into(s.txtnumber, entry);
        else if (option == 1)
            type_into(s.txtfixamount, entry);
        else if (option == 3) {
            click(s.oplifeexp->at(1));
            type_into(s.mskbenebirth, entry);
        }
        click(s.picnext);
        ASSERT_TRUE(on_top("frmdrate")) << top_name().toStdString() << " " << messages().join('|').toStdString();
    }
    // Rate: 5.48 % only, then the result.
    void rate()
    {
        frmdrate& s = form<frmdrate>();
        click(s.chkrate->at(1));
        click(s.picnext);
    }

    // The schedule the engines make for the scenario as the pages left it.
    static schedule_result expected(double rate)
    {
        const Module1& m = module1();
        sched_input in;
        in.rate = rate;
        in.first = first_payment_date(m.frstmonth, m.frstyear);
        in.scndpaydate = m.method == method_code::partial_lump_sum ? second_payment_date(m.scndmonth, m.scndyear) : 0;
        in.curvalue = m.curvalue;
        in.partial = m.partial;
        in.fee = m.fee;
        in.freq = per_year(m.freq);
        in.payments = m.payments;
        in.fixamount = m.fixamount;
        const life_exp_check stop = [&m](int so_far) {
            return exceeds_life_exp(so_far, per_year(m.freq), m.partage, m.lifeendage) ? 1 : 0;
        };
        const bool partial = m.method == method_code::partial_lump_sum;
        if (m.paylength == paylength_code::dollar_amount)
            return partial ? parti::calcu_fix(in, stop) : calcu_fix(in, stop);
        return partial ? parti::calcu_value(in) : calcu_yr_value(in);
    }
};

struct WalkCase {
    const char* name;
    method_code method;
    int option; // 0 number, 1 amount, 2 single life, 3 joint life
    const char* entry;
    int payments; // periodic payments of the schedule
    paylength_code paylength;
};

// The participant is 65 at the first payment (born March 1945, August
// 2010) and at the periodic start (January 2011): single life 21.0 years,
// 252 monthly payments. The spouse, born 20 July 1960, is 50 in August 2010
// and 50 in January 2011: joint life 65/50, 35.8 years (429 payments).
const WalkCase walk_cases[] = {
    {"periodic, number of payments", method_code::periodic, 0, "120", 120, paylength_code::number_of_payments},
    {"periodic, dollar amount", method_code::periodic, 1, "1,500.00", -1, paylength_code::dollar_amount},
    {"periodic, single life", method_code::periodic, 2, "", 252, paylength_code::life_expectancy},
    {"periodic, joint life", method_code::periodic, 3, "07201960", -2, paylength_code::life_expectancy},
    {"partial, number of payments", method_code::partial_lump_sum, 0, "60", 60, paylength_code::number_of_payments},
    {"partial, dollar amount", method_code::partial_lump_sum, 1, "1200", -1, paylength_code::dollar_amount},
    {"partial, single life", method_code::partial_lump_sum, 2, "", 252, paylength_code::life_expectancy},
    {"partial, joint life", method_code::partial_lump_sum, 3, "07201960", -2, paylength_code::life_expectancy},
};

class LengthWalkEach : public LengthWalk, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(LengthWalkEach, FromCommencementToTheResult)
{
    const WalkCase& c = GetParam();
    Module1& m = module1();
    ASSERT_NO_FATAL_FAILURE(commencement());
    ASSERT_NO_FATAL_FAILURE(method(c.method));
    ASSERT_NO_FATAL_FAILURE(length(c.option, QString::fromLatin1(c.entry)));
    EXPECT_EQ(m.paylength, c.paylength);
    if (c.option == 3) {
        EXPECT_EQ(m.partage, 65);
        EXPECT_EQ(m.beneage, 50);
        EXPECT_DOUBLE_EQ(m.lifeendage, 65 + 35.8);
    }
    ASSERT_NO_FATAL_FAILURE(rate());
    const char* result = c.method == method_code::periodic ? "frmperio" : "frmparti";
    ASSERT_TRUE(on_top(result)) << top_name().toStdString() << " " << messages().join('|').toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

    const schedule_result want = expected(5.48);
    const std::vector<schedrow> rows = read_schedule();
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows.size(), want.rows.size());
    if (c.payments > 0) {
        EXPECT_EQ(static_cast<int>(rows.size()), c.payments);
    }
    if (c.payments == -2) { // joint: the whole payments of the joint expectancy
        EXPECT_EQ(static_cast<int>(rows.size()), 429);
    }
    if (c.payments == -1) {
        // A fixed amount: every payment but the last is the amount, within
        // the life expectancy.
        const double amount = c.method == method_code::periodic ? 1500 : 1200;
        EXPECT_DOUBLE_EQ(rows.front().payment, amount);
        EXPECT_LE(rows.back().payment, amount);
        EXPECT_FALSE(exceeds_life_exp(static_cast<int>(rows.size()), per_year(m.freq), m.partage, m.lifeendage));
        EXPECT_EQ(m.payments, static_cast<int>(rows.size()));
    }
    const schedrow& last = rows.back();
    const schedrow& want_last = want.rows.back();
    EXPECT_EQ(last.number, want_last.number);
    EXPECT_EQ(last.number, static_cast<int>(rows.size()));
    EXPECT_EQ(last.remaining, 0);
    EXPECT_DOUBLE_EQ(last.startbalance, want_last.startbalance);
    EXPECT_DOUBLE_EQ(last.payment, want_last.payment);
    EXPECT_DOUBLE_EQ(last.remainbalance, 0);
    EXPECT_EQ(last.Month, want_last.Month);
    EXPECT_EQ(last.Year, want_last.Year);
}

TEST_F(LengthWalk, FixedAmountOutlastingTheLifeExpectancyIsStoppedByTheResult)
{
    // 700 a month passes the length page (125,000 without growth lasts under
    // 15 years) but with the growth at 5.48 % the payments would run past
    // the 21 years of the life expectancy.
    ASSERT_NO_FATAL_FAILURE(commencement());
    ASSERT_NO_FATAL_FAILURE(method(method_code::periodic));
    ASSERT_NO_FATAL_FAILURE(length(1, QStringLiteral("700")));
    const schedule_result want = expected(5.48);
    ASSERT_EQ(want.calcfail, 1);
    ASSERT_NO_FATAL_FAILURE(rate());
    EXPECT_EQ(messages(), QStringList{QString::fromLatin1(life_exp_msg)});
    EXPECT_TRUE(on_top("frmdrate")) << top_name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachLength, LengthWalkEach, ::testing::ValuesIn(walk_cases),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

} // namespace
