/*
 * Shows the life expectancy table as a fixed-size dialog on a pale yellow ground, with a centred
 * heading, a grid of the rows read from module1's rslifexp, a footnote and OK. The constructor
 * builds the widgets and then calls Form_Load. Form_Load sizes the dialog from the form size
 * module1 computes, centres it on the primary screen, lays the widgets out from the new width and
 * height, and fills the grid. show_frmlife runs it modally, and OK accepts and closes it.
 */
#include "wizard/frmlife.h"

#include "core/life_rows.h"
#include "core/module1.h"
#include "frame/guard.h"
#include "frame/life_grid.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/twips.h"
#include "wizard/info_texts.h"
#include "wizard/info_ui.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace info_ui;

frmlife::frmlife(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(text(info_text::please_note));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setFont(make_font("MS Sans Serif", 8.25));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(pal);

    Label1_0 = label(this, "Label1_0", text(info_text::life_heading), QRect(), make_font("Arial", 9.75, true), false);
    Label1_0->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    grdlife = new LifeGrid(this, 4);
    grdlife->setObjectName(QStringLiteral("grdlife"));
    Label1_3 =
        label(this, "Label1_3", text(info_text::life_footnote), QRect(), make_font("MS Sans Serif", 8.25, true), false);
    cmdprev = new QPushButton(QStringLiteral("OK"), this);
    cmdprev->setObjectName(QStringLiteral("cmdprev"));
    cmdprev->setDefault(true);
    on_click(cmdprev, &QPushButton::clicked, this, [this] { cmdprev_Click(); });
    // This runs last because Form_Load lays out the widgets made above and fills the grid.
    Form_Load();
}

void frmlife::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    setFixedSize(tw(m.frmwidth * 0.78), tw(m.frmheight * 0.5));
    // Centred on the screen, whatever the main window's place.
    if (QScreen* scr = QGuiApplication::primaryScreen()) {
        const QRect s = scr->geometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    const int w = width(), h = height();
    Label1_0->setGeometry(8, 6, w - 16, 18);
    cmdprev->setGeometry(w - 88, h - 32, 78, 26);
    Label1_3->setGeometry(10, h - 28, w - 110, 18);
    // The grid takes the band between the 28 px heading strip and the 38 px kept at the bottom for
    // OK (top at h - 32) and the footnote.
    grdlife->setGeometry(8, 28, w - 16, h - 28 - 38);
    add_grid();
}

void frmlife::add_grid()
{
    GridContent content;
    content.columns = {
        {QStringLiteral("AGE"), 4}, {QStringLiteral("MULTIPLE"), 2}, {QStringLiteral("LIFE EXPECTANCY"), 2}};
    if (Recordset* rs = module1().rslifexp.get()) {
        for (const LifeRow& row : read_lifexp(*rs))
            content.rows.push_back(life_cells(row));
        // Leave the handle before its first row, as a backward walk would.
        rs->move_first();
        // On an empty recordset move_first already leaves eof set, so there is no row to step back
        // from.
        if (!rs->eof())
            rs->move_previous();
    }
    // No empty row after the table's rows; an empty table keeps one empty
    // row under the heading.
    grdlife->fill(content, false);
}

void frmlife::cmdprev_Click()
{
    accept();
}

void show_frmlife()
{
    // This is a stack object: exec_modal blocks until the dialog closes, and the window is
    // destroyed when this function returns.
    frmlife window(&main_window());
    exec_modal(window);
}
