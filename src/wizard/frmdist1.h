#pragma once

#include "frame/screen.h"

class frmdist1 : public Screen {
    Q_OBJECT
public:
    explicit frmdist1(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
};
