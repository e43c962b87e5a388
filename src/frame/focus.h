// The focus handling of one screen: binds the screen's real widgets to a
// FocusRouter. A change of focus inside the screen (by the user or by code)
// runs the leave handling of the input left (Validate, LostFocus) and the
// GotFocus of the control entered. A combo box's own popup, a modal box or
// another window opening or closing runs nothing.
//
// The screen's buttons take the focus on a mouse press, so the input being
// left is handled (possibly showing a message box) before the click runs;
// the click then still runs once.
#pragma once

#include "core/focus_router.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class QWidget;

class ScreenFocus : public QObject {
    Q_OBJECT
public:
    explicit ScreenFocus(QWidget* screen);
    ~ScreenFocus() override;

    // Text boxes, masked boxes, editable lists.
    void add_input(QWidget* input, std::function<void()> got_focus, std::function<void()> validate = {},
                   std::function<void()> lost_focus = {});
    // Option buttons, check boxes, any control with only a focus-in handler;
    // for an input added already, sets its focus-in handling and keeps the rest.
    void on_got_focus(QWidget* control, std::function<void()> got_focus);

    FocusRouter& router() { return router_; }
    QWidget* screen() const { return screen_; }
    // The registered control that holds the focus (the router's current), or null.
    QWidget* current_control() const;
    // True while the handling of a move made by Tab or Shift+Tab runs: a
    // leave handler that leads the focus on elsewhere leaves such a move to
    // the Tab order, so that Shift+Tab undoes Tab.
    bool by_tab() const { return move_reason_ == Qt::TabFocusReason || move_reason_ == Qt::BacktabFocusReason; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focus_changed(QWidget* old, QWidget* now);
    int id_of(QWidget* w) const;
    int register_control(QWidget* w, FocusRouter::Handlers h);
    bool inside_screen(QWidget* w) const;

    QPointer<QWidget> screen_;
    FocusRouter router_;
    std::map<QWidget*, int> ids_;
    std::map<int, QPointer<QWidget>> controls_;
    int next_id_ = 0;
    // The control of the screen that last had the focus (registered or not).
    QPointer<QWidget> last_;
    // A button pressed while a box opened during the leave handling.
    QPointer<QWidget> owed_click_;
    // Why the focus last came into the screen, and why the move being
    // handled was made.
    Qt::FocusReason entered_reason_ = Qt::OtherFocusReason;
    Qt::FocusReason move_reason_ = Qt::OtherFocusReason;
};
