#pragma once

#include "frame/screen.h"

class frmdist2 : public Screen {
    Q_OBJECT
public:
    explicit frmdist2(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
};
