// Pieces shared by the information windows: fonts, labels, the OK button and
// the small notes shown inside the main window under a "Please Note..." bar.
#pragma once

#include "frame/screen.h"

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;

namespace info_ui {

// A text of this program's own (UTF-8 in the source).
inline QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QFont make_font(const char* family, double points, bool bold = false);
// A label named `name` with the text, placed at `r` (pixels), word-wrapped
// unless told, aligned to the top left.
QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect r, const QFont& f, bool wrap = true);
// A plain "OK" button named `name`.
QPushButton* ok_button(QWidget* parent, const char* name, QRect r);
// An icon without events (beside a heading).
QLabel* icon(QWidget* parent, const QString& artwork_name, QRect r);
// Height of the "Please Note..." bar of a note inside the main window (pixels).
inline constexpr int bar_height = 20;

} // namespace info_ui

// A note shown inside the main window: white, framed, with the bar
// "Please Note..." across its top. To the keyboard it is a window of its
// own: Tab and Shift+Tab go round its own controls and never on to the
// screen beneath (a click on that screen still brings it in front).
class NoteScreen : public Screen {
    Q_OBJECT
public:
    explicit NoteScreen(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};
