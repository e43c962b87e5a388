/*
 * Implements the wizard screens' input controls and keyboard helpers on top of Qt widgets. The
 * controls keep a counter or flag raised while code changes them, so their signals report only
 * what the user did. The helpers install event filters parented to the control they watch, so each
 * filter is deleted with that control. A key a filter consumes never reaches the control, and
 * every filter lets plain Tab and Shift+Tab through unless it rewrites them.
 */
#include "frame/inputs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

MaskedDateBox::MaskedDateBox(QWidget* parent) : QLineEdit(parent)
{
    // Each '0' place takes a digit only; the character after ';' is what an unfilled place shows.
    setInputMask(QStringLiteral("00/00/0000;_"));
}

void MaskedDateBox::set_masked_text(const QString& text)
{
    // Placeholders stand for empty places: they go in as blanks.
    QString plain = text;
    // Example: "__/__/____" goes in as "  /  /    ", which is an empty box.
    plain.replace(QLatin1Char('_'), QLatin1Char(' '));
    setText(plain);
}

EditableList::EditableList(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the list as a new item.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Leaving the box or pressing Enter with the typed text of an item is no
    // choice from the list: the box must not pick that item by itself.
    QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    QObject::disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    // Change follows every text change, whether typed or made in code, except while add_item or
    // clear_items hold quiet_ raised.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (quiet_ == 0)
            emit Change();
    });
    // activated counts as the user's pick; code_depth_ is raised around every change made in code,
    // so none of those can pass for one.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (code_depth_ == 0)
            emit Click();
    });
}

QString EditableList::text() const
{
    return lineEdit()->text();
}

void EditableList::set_text(const QString& text)
{
    // code_depth_ is raised, not quiet_: the text change still emits Change, but no Click can come
    // of it. The counters nest, so calls inside calls stay covered.
    ++code_depth_;
    setEditText(text);
    --code_depth_;
}

void EditableList::add_item(const QString& text)
{
    // Adding to the list leaves the text as it is.
    ++code_depth_;
    ++quiet_;
    // The text is saved before adding. If the insertion changes the shown text, for example by
    // making a first item current, the saved text is put back. quiet_ hides both the change and
    // its undoing, so the caller sees no Change at all.
    const QString before = lineEdit()->text();
    addItem(text);
    if (lineEdit()->text() != before)
        setEditText(before);
    --quiet_;
    --code_depth_;
}

void EditableList::clear_items()
{
    ++code_depth_;
    ++quiet_;
    const QString before = lineEdit()->text();
    // clear() can empty the edit text; it is put back the same way, so clearing the list keeps
    // what was typed and emits no Change.
    clear();
    if (lineEdit()->text() != before)
        setEditText(before);
    --quiet_;
    --code_depth_;
}

void EditableList::select_item(int i)
{
    // An index outside the list is ignored: nothing changes and no signal is sent.
    if (i < 0 || i >= count())
        return;
    ++code_depth_;
    setCurrentIndex(i);
    // setCurrentIndex does nothing when i is already current, yet the typed text may differ from
    // that item; setting the text as well makes the box show item i.
    setEditText(itemText(i));
    --code_depth_;
}

OptionArray::OptionArray(QWidget* parent, const QStringList& captions) : QObject(parent)
{
    // Each button is created on parent, not on this object, so it sits in parent's layout and in
    // parent's auto-exclusive group. The captured index i ties each button's toggled signal back
    // to its place.
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], parent);
        b->installEventFilter(this);
        buttons_.push_back(b);
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled also fires when a button turns off; only turning on counts. in_code_ keeps
            // set_chosen's own ticks from being reported.
            if (on && !in_code_)
                emit Click(i);
        });
    }
}

int OptionArray::chosen() const
{
    // The first ticked button wins; exclusivity leaves at most one ticked, and none gives -1.
    for (int i = 0; i < size(); ++i)
        if (buttons_[static_cast<size_t>(i)]->isChecked())
            return i;
    return -1;
}

void OptionArray::set_chosen(int i)
{
    // in_code_ covers both branches, so neither the tick nor the unticking emits Click.
    in_code_ = true;
    if (i >= 0 && i < size()) {
        buttons_[static_cast<size_t>(i)]->setChecked(true);
    } else {
        // An exclusive button cannot be unticked while it is exclusive.
        for (QRadioButton* b : buttons_) {
            if (!b->isChecked())
                continue;
            // Turning exclusivity off for a moment lets setChecked(false) take effect. It is
            // turned back on at once, so later clicks stay exclusive.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        // A tick leaves the Tab key to the ticked option only; with none
        // ticked, each takes it again as before the first tick, so that the
        // screen opens on the first.
        for (QRadioButton* b : buttons_)
            b->setFocusPolicy(static_cast<Qt::FocusPolicy>(b->focusPolicy() | Qt::TabFocus));
    }
    in_code_ = false;
}

bool OptionArray::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled; every other event goes on to the button.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    int step = 0;
    if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Right)
        step = 1;
    else if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Left)
        step = -1;
    // Any modifier other than the keypad one (Shift, Ctrl, Alt) leaves the arrow key to the
    // button's own handling.
    if (step == 0 || (k->modifiers() & ~Qt::KeypadModifier))
        return false;
    const auto it = std::find(buttons_.begin(), buttons_.end(), watched);
    // Events from an object that is not one of these buttons are let through.
    if (it == buttons_.end())
        return false;
    const int from = static_cast<int>(it - buttons_.begin());
    // Whether the option being left was ticked is read before the focus moves, since the move can
    // run handlers that change the tick.
    const bool ticked = buttons_[static_cast<size_t>(from)]->isChecked();
    // Disabled and hidden options are skipped. Example: with options 0 to 3 and option 2 disabled,
    // Down on option 1 lands on option 3. Down on option 3 finds nothing, yet the key is still
    // consumed and the focus stays put.
    for (int i = from + step; i >= 0 && i < size(); i += step) {
        QRadioButton* b = buttons_[static_cast<size_t>(i)];
        if (!b->isEnabled() || b->isHidden())
            continue;
        // The Tab and Backtab reasons make the move look like keyboard navigation to the widget
        // that gains the focus.
        b->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // A leave handler that kept the focus where it was cancels the move.
        if (ticked && b->window()->focusWidget() == b)
            b->click();
        break;
    }
    // The arrow is consumed in every case, so the radio button's own arrow handling never runs.
    return true;
}

CheckArray::CheckArray(QWidget* parent, const QStringList& captions) : QObject(parent)
{
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QCheckBox(captions[i], parent);
        boxes_.push_back(b);
        // clicked comes only from the user (a mouse click or the space bar), never from
        // setChecked, so set_value stays silent.
        connect(b, &QCheckBox::clicked, this, [this, i] { emit Click(i); });
    }
}

bool CheckArray::value(int i) const
{
    // An index out of range reads as unticked rather than failing.
    return i >= 0 && i < size() && boxes_[static_cast<size_t>(i)]->isChecked();
}

void CheckArray::set_value(int i, bool ticked)
{
    // Out-of-range indexes are ignored.
    if (i >= 0 && i < size())
        boxes_[static_cast<size_t>(i)]->setChecked(ticked);
}

PictureButton::PictureButton(QWidget* parent, const QPixmap& pixmap, const QString& accessible_name)
    : QAbstractButton(parent), pixmap_(pixmap)
{
    // StrongFocus lets both Tab and a click give the button the focus, which the frame drawn in
    // paintEvent then shows.
    setFocusPolicy(Qt::StrongFocus);
    // The same text serves as the accessible name and the accessible description; no tooltip is
    // set.
    setAccessibleName(accessible_name);
    setAccessibleDescription(accessible_name);
    setCursor(Qt::PointingHandCursor);
}

PictureButton::PictureButton(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setText(text);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::set_pixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    update();
}

QSize PictureButton::sizeHint() const
{
    // The hint is the picture's device-independent size: a 64×64-pixel pixmap with device pixel
    // ratio 2 hints 32×32. A text button hints the text's size plus 2 each way, so a 40×13 text
    // gives 42×15. A button with neither hints 16×16.
    if (!pixmap_.isNull())
        return pixmap_.deviceIndependentSize().toSize();
    if (!text().isEmpty()) {
        const QFontMetrics fm(font());
        return QSize(fm.horizontalAdvance(text()) + 2, fm.height() + 2);
    }
    return QSize(16, 16);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!pixmap_.isNull()) {
        QPixmap pm = pixmap_;
        if (!isEnabled()) {
            QStyleOption opt;
            opt.initFrom(this);
            // A disabled button paints the style's disabled form of the picture. pixmap_ itself is
            // left as it is, so enabling the button brings the original back.
            pm = style()->generatedIconPixmap(QIcon::Disabled, pixmap_, &opt);
        }
        // The picture is fitted into the button keeping its aspect ratio, then centred. Example: a
        // 32×16 picture in a 40×40 button is scaled to 40×20 and drawn from y = 10. Small pictures
        // are scaled up the same way.
        const QSize size = pm.deviceIndependentSize().toSize().scaled(this->size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(rect().center());
        p.drawPixmap(target, pm);
    } else if (!text().isEmpty()) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    if (hasFocus()) {
        // A frame that shows on any picture, where the style's own focus mark
        // is lost in the picture's colours.
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on a rectangle inset by 1, so the whole frame falls inside
        // the widget.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

namespace {
// An event filter that turns each key with text into a single click of its button. It is parented
// to the button and deleted with it.
class KeyAsClick : public QObject {
public:
    explicit KeyAsClick(QAbstractButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the watched button's own events are handled.
        if (watched != button_)
            return false;
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Tab and Shift+Tab keep moving the focus. Keys without text, such as arrows and bare
            // modifiers, keep their usual handling.
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->text().isEmpty())
                return false;
            // One click per key: a held key repeating clicks no more.
            if (!k->isAutoRepeat())
                button_->click();
            // Repeated presses are consumed as well, so the button's own key handling cannot click
            // on them either.
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            // The press did the click: the release of Space must not click again.
            if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && !k->text().isEmpty())
                return true;
        }
        return false;
    }

private:
    QAbstractButton* button_;
};

// An event filter that hands each key press of its control to a handler as a character code,
// before the control sees it.
class KeyPressHook : public QObject {
public:
    KeyPressHook(QWidget* control, std::function<bool(int)> handler) : QObject(control), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // With no handler set, every key is let through.
        if (event->type() != QEvent::KeyPress || !handler_)
            return false;
        auto* k = static_cast<QKeyEvent*>(event);
        // Example: Return and keypad Enter both give key_enter (13), and 'a' gives 97, the first
        // UTF-16 unit of the key's text. Tab, Shift+Tab and keys without text never reach the
        // handler.
        int code = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            code = key_enter;
        else if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->text().isEmpty())
            return false;
        else
            code = k->text().at(0).unicode();
        return handler_(code);
    }

private:
    std::function<bool(int)> handler_;
};
} // namespace

namespace {
// An event filter on a grid that turns Ctrl+Tab, with or without Shift, into a plain Tab or
// Shift+Tab.
class TabLeaves : public QObject {
public:
    explicit TabLeaves(QAbstractItemView* grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != grid_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        // Plain Tab needs nothing here: with tab key navigation off, it already leaves the grid.
        if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) || !(k->modifiers() & Qt::ControlModifier))
            return false;
        // Ctrl+Tab as a plain Tab: on to the next control.
        const bool back = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
        QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
        // The new event carries no Ctrl, so when it passes this filter again it is let through to
        // the grid and moves the focus; it does not loop.
        QCoreApplication::sendEvent(grid_, &tab);
        return true;
    }

private:
    QAbstractItemView* grid_;
};
} // namespace

namespace {
// An event filter on a page that presses its OK on Return, Enter or Escape.
class OkKeys : public QObject {
public:
    OkKeys(QWidget* page, QPushButton* ok) : QObject(page), ok_(ok) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool closing = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape;
        // A modifier other than the keypad one leaves the key alone, so Ctrl+Enter and
        // Shift+Escape do nothing here.
        if (!closing || (k->modifiers() & ~Qt::KeypadModifier))
            return false;
        // One press per key: a held key presses OK no more.
        if (!k->isAutoRepeat() && ok_ && ok_->isEnabled() && ok_->isVisible())
            ok_->click();
        // The key is consumed even when OK is disabled, hidden or deleted (ok_ then reads null),
        // so it never reaches the page's own handling.
        return true;
    }

private:
    QPointer<QPushButton> ok_;
};
} // namespace

void ok_on_enter_and_escape(QWidget* page, QPushButton* ok)
{
    // Enter on OK itself presses it as the default button; the keys the other
    // controls of the page leave come to the page.
    ok->setDefault(true);
    page->installEventFilter(new OkKeys(page, ok));
}

void tab_leaves(QAbstractItemView* grid)
{
    // With tab key navigation off, Tab and Shift+Tab move the focus out of the grid instead of
    // from cell to cell; the filter adds Ctrl+Tab.
    grid->setTabKeyNavigation(false);
    grid->installEventFilter(new TabLeaves(grid));
}

void key_as_click(QAbstractButton* button)
{
    button->installEventFilter(new KeyAsClick(button));
}

void on_key_press(QWidget* control, std::function<bool(int code)> handler)
{
    control->installEventFilter(new KeyPressHook(control, std::move(handler)));
}
