#pragma once

#include "frame/screen.h"

class frmdrate : public Screen {
    Q_OBJECT
public:
    explicit frmdrate(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
};
