/*
 * Builds the shared pieces of the information windows. Fonts come from a family, a size and a
 * weight. Labels and OK buttons are created as named children of the given parent and placed at a
 * pixel rectangle. Icon labels carry artwork scaled to their size. NoteScreen is a Screen that
 * paints its own white body, a dark blue title bar and a frame, and it keeps Tab and Shift+Tab
 * cycling among its own tab stops.
 */
#include "wizard/info_ui.h"

#include "frame/images.h"
#include "wizard/info_texts.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace info_ui {

QFont make_font(const char* family, double points, bool bold)
{
    QFont f(QString::fromLatin1(family));
    // setPointSizeF keeps fractional sizes such as 8.25; an integer point size would round them.
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect r, const QFont& f, bool wrap)
{
    // The parent takes ownership through Qt's parent-child tree, so callers keep the returned
    // pointer without deleting it.
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(f);
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(r);
    return l;
}

QPushButton* ok_button(QWidget* parent, const char* name, QRect r)
{
    auto* b = new QPushButton(QStringLiteral("OK"), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    return b;
}

QLabel* icon(QWidget* parent, const QString& artwork_name, QRect r)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("icon"));
    l->setGeometry(r);
    // The pixmap is asked for at the rectangle's own size, so the icon fills the geometry set just
    // above.
    l->setPixmap(artwork(artwork_name, r.size()));
    return l;
}

} // namespace info_ui

NoteScreen::NoteScreen(QWidget* parent) : Screen(parent)
{
    // This title is the text that paintEvent draws in the bar, so it must be set before the first
    // paint.
    setWindowTitle(info_ui::text(info_text::please_note));
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPointSizeF(8.25);
    setFont(base);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

bool NoteScreen::focusNextPrevChild(bool next)
{
    const QList<QWidget*> stops = tab_stops();
    if (stops.isEmpty())
        return true; // nothing to go to, and nowhere else either
    QWidget* const now = window()->focusWidget();
    const qsizetype at = stops.indexOf(now);
    const qsizetype n = stops.size();
    // Adding n - 1 instead of subtracting 1 keeps the sum non-negative, so % never yields a
    // negative index. With 3 stops, Shift+Tab from index 0 gives (0 + 2) % 3 = 2 and Tab from
    // index 2 gives 3 % 3 = 0. A focus outside the list (at = -1) goes to the first stop on Tab
    // and to the last on Shift+Tab.
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    // The keyboard is in use: the control with the focus shows it, also
    // where the key leaves the focus where it is (a note whose one stop is OK).
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    // With a single stop the target is the focused widget itself, so setFocus would not move
    // anything. Repainting it instead lets the keyboard focus indication appear.
    if (stops[to] != now)
        stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    else
        stops[to]->update();
    // Returning true even for an empty list keeps Qt from passing the focus on to widgets outside
    // the note.
    return true;
}

void NoteScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, Qt::white);
    const QRect bar(0, 0, r.width(), info_ui::bar_height);
    p.fillRect(bar, QColor(0, 0, 128));
    p.setPen(Qt::white);
    p.setFont(info_ui::make_font("MS Sans Serif", 8.25, true));
    // The title is inset 6 pixels on each side and centred vertically in the bar.
    p.drawText(bar.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(Qt::NoBrush);
    // A 2-pixel pen centred on a rectangle inset by 1 keeps the whole frame line inside the
    // widget's edges.
    p.drawRect(r.adjusted(1, 1, -1, -1));
}
