// The order in which a screen applies a rule's outcome: the length screen's
// two refusals of a number of payments set the message flag on either side
// of the focus move, and the box's focus-in clears the flag. Driven through
// the real controls.
#include "core/codes.h"
#include "core/length_rules.h"
#include "wizard/frmdist3.h"
#include "wizard_test_support.h"

namespace {

struct OrderCase {
    const char* name;
    const char* typed;
    const char* message;
    bool flag_after; // the flag once the box has the focus again
};

class OutcomeOrder : public wizard_test::WizardTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OutcomeOrder, FlagIsSetOnItsSideOfTheFocusMove)
{
    const OrderCase& c = GetParam();
    // Born 15 June 1944, periodic payments from July 2010, monthly: at most
    // 252 payments.
    Module1& m = module1();
    m.birthdate = make_date(1944, 6, 15);
    m.curage = 65;
    m.method = method_code::periodic;
    m.freq = freq_code::monthly;
    m.frstmonth = 7;
    m.frstyear = 2010;
    m.curvalue = 10000;
    m.partial = 0;
    m.partage = 65;
    frmdist3& s = form<frmdist3>();
    s.show_screen();
    settle();
    type_into(s.txtnumber, QString::fromLatin1(c.typed));
    click(s.picnext);
    const QString message = QString::fromLatin1(c.message);
    ASSERT_EQ(messages(), QStringList{message});
    EXPECT_EQ(focused(), s.txtnumber);
    EXPECT_EQ(s.msg_shown, c.flag_after);
    // Next again: the message comes again only when the flag was cleared.
    click(s.picnext);
    EXPECT_EQ(messages().size(), c.flag_after ? 1 : 2);
    EXPECT_TRUE(wizard_test::on_top("frmdist3"));
}

INSTANTIATE_TEST_SUITE_P(NumberOfPayments, OutcomeOrder,
                         ::testing::Values(
                             // The flag is set, then the box takes the focus and clears it.
                             OrderCase{"NotANumber", "abc", length_msg::invalid_payments, false},
                             // The box takes the focus, then the flag is set.
                             OrderCase{"TooMany", "300", length_msg::payments_exceed, true}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

} // namespace
