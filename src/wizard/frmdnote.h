// The note of all four sample portfolios, opened from the rate screen.
#pragma once

#include "frame/screen.h"

class QFrame;
class QLabel;
class QPushButton;

class frmdnote : public Screen {
    Q_OBJECT
public:
    explicit frmdnote(QWidget* parent = nullptr);
    QLabel* lbltitle;
    QFrame* framnote[4];
    QLabel* lblnote;
    QPushButton* cmdnoteok;
    void cmdnoteok_Click();
    // The lines of block i, top to bottom (title first).
    QStringList block_lines(int i) const;

protected:
    void Form_Load() override;
};
