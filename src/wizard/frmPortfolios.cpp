/*
 * Shows a fixed-size modal dialog describing one portfolio. The constructor builds a boxed frame
 * per portfolio, fills it with wrapped labels for its title, equity lines and fixed lines, and
 * hides them all. Form_Load then places the window and moves the frame of m.portindex into frame
 * 0's place and shows it. show_frmPortfolios builds the dialog over the main window and runs it
 * modally until OK accepts it.
 */
#include "wizard/frmPortfolios.h"

#include "core/module1.h"
#include "core/portfolios.h"
#include "frame/guard.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/twips.h"
#include "wizard/info_texts.h"
#include "wizard/info_ui.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace info_ui;

namespace {
// The frames (twips): every shown frame takes frame 0's place.
constexpr double frame_left = 360;
constexpr double frame_top = 120;
constexpr double frame_width = 3700;
constexpr double frame_height = 2500;
// 360 * 2 + 3700 = 4420 twips wide and 120 + 2500 + 720 = 3340 twips high, leaving room under the
// frame for the OK button, whose bottom is at 3200 twips.
constexpr double window_width = frame_left * 2 + frame_width;
constexpr double window_height = frame_top + frame_height + 720;
} // namespace

frmPortfolios::frmPortfolios(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(text(info_text::portfolios_caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setFont(make_font("MS Sans Serif", 8.25));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(tw(window_width), tw(window_height));

    const QFont title_font = make_font("MS Sans Serif", 8.25, true);
    QFont group_font = make_font("MS Sans Serif", 8.25);
    group_font.setUnderline(true);
    const QFont line_font = make_font("MS Sans Serif", 8.25);
    for (int i = 0; i < portfolio_count; ++i) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("framPort%1").arg(i));
        frame->setFrameShape(QFrame::Box);
        // Frame 0 stands in its place; the others wait outside the window.
        frame->setGeometry(i == 0 ? tw_rect(frame_left, frame_top, frame_width, frame_height)
                                  : tw_rect(window_width + 200 + i * 100, frame_top, frame_width, frame_height));
        frame->hide();
        framPort[i] = frame;

        const portfolio& port = portfolios()[static_cast<size_t>(i)];
        // y is a pixel cursor inside the frame; each label moves it down by its height plus 1, and
        // the sections are separated by 5 more pixels.
        int y = 6;
        // A label at indent x gets width w - x + 8, so with frame width W it ends at W - 8 pixels
        // whatever its indent: W - 16 wide at 8, W - 28 at 20.
        const int w = frame->width() - 16;
        auto add = [&](const QString& caption, const QFont& f, int x) {
            auto* l = new QLabel(caption, frame);
            l->setObjectName(QStringLiteral("PortA"));
            l->setFont(f);
            l->setWordWrap(true);
            // With word wrap on, heightForWidth gives the wrapped height, so the next label starts
            // below every line of this one.
            const int h = l->heightForWidth(w - x + 8);
            l->setGeometry(x, y, w - x + 8, h);
            y += h + 1;
            // All labels share the object name PortA and are gathered in PortA across all frames.
            PortA.push_back(l);
        };
        add(port.title, title_font, 8);
        y += 5;
        // The first line of each group is its underlined heading at indent 8; the lines under it
        // are indented to 20.
        for (int k = 0; k < port.equity_lines.size(); ++k)
            add(port.equity_lines[k], k == 0 ? group_font : line_font, k == 0 ? 8 : 20);
        y += 5;
        for (int k = 0; k < port.fixed_lines.size(); ++k)
            add(port.fixed_lines[k], k == 0 ? group_font : line_font, k == 0 ? 8 : 20);
    }

    cmdpok = new QPushButton(QStringLiteral("OK"), this);
    cmdpok->setObjectName(QStringLiteral("cmdpok"));
    // Centred across the window, 180 twips below the frames.
    cmdpok->setGeometry((width() - tw(1000)) / 2, tw(frame_top + frame_height + 180), tw(1000), tw(400));
    cmdpok->setDefault(true);
    on_click(cmdpok, &QPushButton::clicked, this, [this] { cmdpok_Click(); });
    // Run from the constructor, so the window's place and the shown frame are set before the
    // dialog is executed.
    Form_Load();
}

void frmPortfolios::Form_Load()
{
    const Module1& m = module1();
    const twips_point place = portfolio_window_place(m.porttop, m.portleft, m.mditop, m.mdileft);
    move(tw(place.left), tw(place.top));
    const int index = m.portindex;
    // An index out of range leaves every frame hidden, though the window has already been moved.
    if (index < 0 || index >= portfolio_count)
        return;
    // For index 0 this is the frame's own place.
    framPort[index]->move(framPort[0]->pos());
    framPort[index]->show();
}

// Returns the first frame visible relative to the dialog, or -1 when none is; isVisibleTo answers
// even before the dialog itself is shown.
int frmPortfolios::shown_frame() const
{
    for (int i = 0; i < portfolio_count; ++i)
        if (framPort[i]->isVisibleTo(this))
            return i;
    return -1;
}

void frmPortfolios::cmdpok_Click()
{
    accept();
}

void show_frmPortfolios()
{
    // The dialog lives on the stack and is destroyed when exec_modal returns.
    frmPortfolios window(&main_window());
    exec_modal(window);
}
