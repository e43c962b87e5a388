/*
 * Builds a modal notice on a white background: a bold heading and seven word-wrapped dark red
 * notes, whose texts and places depend on the scenario's length of payment in module1(). The
 * constructor makes the widgets at their designed places and then runs Form_Load. Form_Load sizes
 * the window from Module1's form size, sets it near the main window, gives every note a smaller
 * font, and fills and moves the notes for the payment length. show_frmclaim builds the dialog over
 * the main window and runs it until OK accepts it.
 */
#include "results/frmclaim.h"

#include "core/codes.h"
#include "frame/guard.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "core/module1.h"
#include "frame/twips.h"
#include "core/notes.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Designed place of each note: top and height in twips.
constexpr int designed_top[7] = {880, 1400, 2130, 2400, 3580, 375, 3980};
// Both arrays are indexed by note number; Form_Load reuses some of these values and gives other
// notes tops and heights of its own.
constexpr int designed_height[7] = {480, 645, 315, 1600, 1440, 640, 640};
// The window's designed position on the screen (twips).
constexpr double designed_left = 1875;
constexpr double designed_top_pos = 2385;

void place(QLabel* l, int top, int height)
{
    // Note 0 is 335 twips narrower than the rest. It is told apart by the object name the
    // constructor gives it, so renaming it changes its width.
    const int width = l->objectName() == QLatin1String("lblnote0") ? 7005 : 7340;
    l->setGeometry(tw(200), tw(top), tw(width), tw(height));
}
} // namespace

frmclaim::frmclaim(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("OD/YX"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    lblnote1 = new QLabel(QStringLiteral("Please Note:"), this);
    lblnote1->setObjectName(QStringLiteral("lblnote1"));
    QFont hf(QStringLiteral("Times New Roman"));
    hf.setPointSizeF(12);
    hf.setBold(true);
    lblnote1->setFont(hf);
    lblnote1->setGeometry(tw_rect(200, 40, 3000, 320));

    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblnote%1").arg(i));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setBold(true);
        l->setFont(f);
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, QColor(128, 0, 0));
        l->setPalette(lp);
        place(l, designed_top[i], designed_height[i]);
        lblnote[i] = l;
    }

    cmdok = new QPushButton(QStringLiteral("OK"), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdok->setDefault(true);
    on_click(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    // Runs inside the constructor, so the size, place and texts are all set before exec_modal
    // shows the dialog.
    Form_Load();
    cmdok->setFocus();
}

void frmclaim::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    // The window takes 85% of the form height and 92% of its width, both in twips; a form 8000
    // twips high, for instance, gives a window 6800 twips high.
    const int height = tw(m.frmheight * 0.85);
    const int width = tw(m.frmwidth * 0.92);
    setFixedSize(width, height);
    // OK is centred: its left edge is half of the width less 1100 twips, and its top is 520 twips
    // above the bottom.
    cmdok->setGeometry((width - tw(1100)) / 2, height - tw(520), tw(1100), tw(400));
    // Near the main window's top left corner, wherever it has been moved.
    const QPoint main_pos = main_window().pos();
    // The offsets work out to about 197 twips right and 596 twips down from the main window's
    // corner.
    move(main_pos.x() + tw(designed_left / 9.5), main_pos.y() + tw(designed_top_pos / 4));

    for (QLabel* l : lblnote) {
        QFont f(QStringLiteral("Arial Narrow"));
        f.setPointSizeF(8);
        f.setBold(true);
        l->setFont(f);
    }
    lblnote[5]->setText(QString::fromLatin1(notes::rates));
    place(lblnote[5], designed_top[5] - 10, 560);
    lblnote[0]->setText(QString::fromLatin1(notes::change));
    place(lblnote[0], 880, designed_height[0]);
    lblnote[1]->setText(QString::fromLatin1(notes::estimate));
    place(lblnote[1], 1400, designed_height[1]);
    lblnote[2]->setText(QString::fromLatin1(notes::tax));
    place(lblnote[2], 2130, designed_height[2]);
    place(lblnote[3], 2400, 1600);
    place(lblnote[4], 3580, 1440);
    place(lblnote[6], 3980, designed_height[6]);

    // For a length of payment other than these three, notes 3, 4 and 6 keep no text, and note 6
    // stays at its designed top of 3980.
    switch (m.paylength) {
    case paylength_code::number_of_payments:
    case paylength_code::life_expectancy:
        lblnote[3]->setText(QString::fromLatin1(notes::periodic));
        lblnote[4]->setText(m.paylength == paylength_code::life_expectancy ? QString::fromLatin1(notes::projection)
                                                                           : QString());
        break;
    case paylength_code::dollar_amount:
        lblnote[3]->setText(QString::fromLatin1(notes::periodic));
        lblnote[4]->setText(QString());
        break;
    default:
        return;
    }
    // With no projection note, the irs note 6 moves up to 3600; for life expectancy it goes down
    // to 4550 instead.
    if (m.paylength == paylength_code::number_of_payments || m.paylength == paylength_code::dollar_amount) {
        lblnote[4]->setText(QString());
        place(lblnote[6], 3600, designed_height[6]);
        lblnote[6]->setText(QString::fromLatin1(notes::irs));
    } else if (m.paylength == paylength_code::life_expectancy) {
        place(lblnote[6], 4550, designed_height[6]);
        lblnote[6]->setText(QString::fromLatin1(notes::irs));
    }
}

void frmclaim::cmdok_Click()
{
    accept();
}

void show_frmclaim()
{
    // The dialog lives on the stack, so it is destroyed when exec_modal returns.
    frmclaim box(&main_window());
    exec_modal(box);
}
