// The start-up screen: the program's title, Next and Exit.
#pragma once

#include "frame/screen.h"

class QLabel;
class QPushButton;
class PictureButton;

class frmodyxd : public Screen {
    Q_OBJECT
public:
    explicit frmodyxd(QWidget* parent = nullptr);

    QLabel* Picture2;
    QLabel* Picture1;
    PictureButton* lblodyx[2];
    PictureButton* picnext;
    QPushButton* Cmdnext;
    QPushButton* cmdclose;

    void Cmdnext_Click();
    void picnext_Click();
    void lblodyx_Click(int index);
    void cmdclose_Click();

    // True from the load until the database has been opened and checked.
    bool database_pending() const { return database_pending_; }
    // Opens and checks the database; without it the program says why and
    // ends. Runs once the screen has been painted; nothing when not pending.
    void check_database();

protected:
    void Form_Load() override;
    void Form_Click() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void next();
    bool database_pending_ = false;
    bool check_queued_ = false;
};
