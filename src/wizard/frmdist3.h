#pragma once

#include "frame/screen.h"

class frmdist3 : public Screen {
    Q_OBJECT
public:
    explicit frmdist3(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
};
