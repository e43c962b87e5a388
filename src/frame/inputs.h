// The input controls of the wizard screens.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;
class QRadioButton;

// A date box with the mask "00/00/0000;_". Read it through masked_text():
// text() drops the placeholders and shifts the positions.
class MaskedDateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedDateBox(QWidget* parent = nullptr);
    // "__/__/____" when empty, placeholders kept.
    QString masked_text() const { return displayText(); }
    void set_masked_text(const QString& text);
};

// An editable drop-down list: typed text is never added, no completion.
class EditableList : public QComboBox {
    Q_OBJECT
public:
    explicit EditableList(QWidget* parent = nullptr);

    QString text() const;
    // Emits Change (when the text changed), never Click.
    void set_text(const QString& text);
    int list_count() const { return count(); }
    QString item(int i) const { return itemText(i); }
    void add_item(const QString& text);
    void clear_items();
    // Selects item i and shows its text; emits Change if the text changed,
    // never Click.
    void select_item(int i);

signals:
    // A user's choice from the list (mouse or keyboard); never a change made
    // in code.
    void Click();
    // Every change of the text, typed or set in code.
    void Change();

private:
    int code_depth_ = 0;
    int quiet_ = 0;
};

// Option buttons indexed from 0 that can show "none chosen". An arrow key
// moves the focus to the next (Down, Right) or previous (Up, Left) option
// and, when the option left was ticked, then ticks it: the focus moves first,
// so where the tick's handler puts the focus, it stays.
class OptionArray : public QObject {
    Q_OBJECT
public:
    OptionArray(QWidget* parent, const QStringList& captions);

    QRadioButton* at(int i) const { return buttons_.at(static_cast<size_t>(i)); }
    int size() const { return static_cast<int>(buttons_.size()); }
    // The ticked option, -1 for none.
    int chosen() const;
    // Ticks option i (-1: none); runs no Click.
    void set_chosen(int i);

signals:
    // The user ticked an option that was not ticked (mouse or keyboard).
    void Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QRadioButton*> buttons_;
    bool in_code_ = false;
};

// Check boxes indexed from 0.
class CheckArray : public QObject {
    Q_OBJECT
public:
    CheckArray(QWidget* parent, const QStringList& captions);

    QCheckBox* at(int i) const { return boxes_.at(static_cast<size_t>(i)); }
    int size() const { return static_cast<int>(boxes_.size()); }
    bool value(int i) const;
    // Runs no Click.
    void set_value(int i, bool ticked);

signals:
    // The user's click or space bar, after the box changed.
    void Click(int index);

private:
    std::vector<QCheckBox*> boxes_;
};

// A picture that acts as a button (the arrows, the chart picture): paints its
// picture (greyed when disabled), takes the focus on a click, and is named for
// what it does; that text is its accessible description too, never a tooltip
// (a tooltip would cover the hints the screens show themselves). Without a
// picture it paints its text in its font and colour (a title that acts on a
// click).
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(QWidget* parent, const QPixmap& pixmap, const QString& accessible_name);
    // A text that acts as a button.
    PictureButton(const QString& text, QWidget* parent);
    void set_pixmap(const QPixmap& pixmap);
    QPixmap pixmap() const { return pixmap_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
};

// Any key with text (not Tab, not Shift+Tab) pressed while the button has the
// focus clicks it exactly once.
void key_as_click(QAbstractButton* button);

// The OK of a note, an information page or an information window: Enter and
// Escape pressed anywhere on the page press it, as a click or Space on it
// does, and it shows as the button that Enter presses.
void ok_on_enter_and_escape(QWidget* page, class QPushButton* ok);

// Tab, Shift+Tab and Ctrl+Tab (with or without Shift) leave the grid for the
// next or the previous control; the arrow keys still move within it.
void tab_leaves(class QAbstractItemView* grid);

// The character code of Return and Enter as a key handler receives it.
inline constexpr int key_enter = 13;

// Runs the handler with the character code of each key pressed in the control
// (key_enter for Return/Enter, the character's code for a key with text)
// before the control sees it; returning true consumes the key.
void on_key_press(QWidget* control, std::function<bool(int code)> handler);
