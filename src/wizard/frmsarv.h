// How to make the distribution payments last longer: three paragraphs, and
// the way to the chart of years by withdrawal rate and return.
#pragma once

#include "frame/screen.h"

class PictureButton;
class QLabel;
class QPushButton;

class frmsarv : public Screen {
    Q_OBJECT
public:
    explicit frmsarv(QWidget* parent = nullptr);
    QLabel* lbltitle;
    QLabel* lblsarv[3];
    QPushButton* cmdprev;
    PictureButton* picnext;
    QPushButton* cmdok;
    void cmdok_Click();
    void cmdprev_Click();
    void picnext_Click();

protected:
    void Form_Load() override;

private:
    void lay_out();
};
