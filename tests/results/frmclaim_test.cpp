// The results disclaimer: which notes it shows and where, by length of payment.
#include "results/frmclaim.h"

#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "core/module1.h"
#include "frame/twips.h"
#include "core/notes.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Inputs for one instantiation: the length-of-payment code put into module1 before the dialog
// opens, whether the periodic, projection and irs notes should carry text, and the expected top of
// lblnote[6] as the value passed to tw.
struct ClaimCase {
    paylength_code paylength;
    bool periodic, projection, irs;
    int irs_top;
};

class ClaimNotes : public ::testing::TestWithParam<ClaimCase> {
protected:
    // The main window is shown at a fixed spot because the dialog's expected position is computed
    // from the main window's position.
    void SetUp() override
    {
        install_font_substitutes();
        main_window().move(50, 40);
        main_window().show();
    }
    // Clearing the hook stops this suite's checks from running inside a modal dialog that a later
    // test opens.
    void TearDown() override { clear_modal_hook(); }
};

TEST_P(ClaimNotes, ShowsTheNotesThatFitTheLengthOfPayment)
{
    const ClaimCase c = GetParam();
    module1().paylength = c.paylength;
    int shown = 0;
    // The checks run inside the hook while the dialog is modal. The shown counter makes the final
    // expectation fail if show_frmclaim never opens the dialog or opens it more than once.
    set_modal_hook([&](QDialog& d) {
        ++shown;
        auto& box = static_cast<frmclaim&>(d);
        EXPECT_EQ(box.windowTitle(), "OD/YX");
        EXPECT_EQ(box.lblnote1->text(), "Please Note:");
        EXPECT_EQ(box.size(), QSize(tw(6800 * 0.85), tw(8685 * 0.92)).transposed());
        EXPECT_EQ(box.pos(), main_window().pos() + QPoint(tw(1875 / 9.5), tw(2385 / 4.0)));
        EXPECT_EQ(box.lblnote[5]->text(), notes::rates);
        EXPECT_EQ(box.lblnote[5]->geometry().top(), tw(365));
        EXPECT_EQ(box.lblnote[0]->text(), notes::change);
        EXPECT_EQ(box.lblnote[1]->text(), notes::estimate);
        EXPECT_EQ(box.lblnote[2]->text(), notes::tax);
        EXPECT_EQ(box.lblnote[3]->text(), c.periodic ? QString(notes::periodic) : QString());
        EXPECT_EQ(box.lblnote[4]->text(), c.projection ? QString(notes::projection) : QString());
        // Only the none case expects no irs note, and only life_expectancy expects the projection
        // note; with both notes the irs note sits lowest, at 4550 against 3600 or 3980.
        EXPECT_EQ(box.lblnote[6]->text(), c.irs ? QString(notes::irs) : QString());
        EXPECT_EQ(box.lblnote[6]->geometry().top(), tw(c.irs_top));
        // Every note fits its label: nothing is cut off.
        for (QLabel* l : box.lblnote)
            EXPECT_LE(l->heightForWidth(l->width()), l->height() + 2) << l->objectName().toStdString();
        // Clicking OK ends the modal run, so show_frmclaim can return.
        box.cmdok->click();
    });
    show_frmclaim();
    EXPECT_EQ(shown, 1);
}

// Each case is named Paylength followed by code_value of its code, so a failure names the option
// that caused it.
INSTANTIATE_TEST_SUITE_P(Claim, ClaimNotes,
                         ::testing::Values(ClaimCase{paylength_code::none, false, false, false, 3980},
                                           ClaimCase{paylength_code::number_of_payments, true, false, true, 3600}, ClaimCase{paylength_code::dollar_amount, true, false, true, 3600},
                                           ClaimCase{paylength_code::life_expectancy, true, true, true, 4550}),
                         [](const auto& info) { return "Paylength" + std::to_string(code_value(info.param.paylength)); });

} // namespace
