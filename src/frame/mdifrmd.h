// The main window: caption "OD/YX", light cyan, the one parent of the screens.
#pragma once

#include <QMainWindow>

class mdifrmd : public QMainWindow {
    Q_OBJECT
public:
    explicit mdifrmd(QWidget* parent = nullptr);

    // Centres the window, keeps its position in mditop/mdileft and shows the
    // start-up screen (which opens the database once it has been painted).
    void MDIForm_Load();
    // Unloads every screen still loaded, closes the help window and the main window.
    void unload();
    // True when the start-up could not open the database (the program ends).
    bool startup_failed() const { return startup_failed_; }
    void set_startup_failed() { startup_failed_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool startup_failed_ = false;
    bool unloading_ = false;
};

// The program's main window, created on first use.
mdifrmd& main_window();
// Maps the family names the screens ask for to the fonts installed here.
void install_font_substitutes();
