/*
 * Builds the opening screen: two pictures, two blue title labels, a Next button with an arrow
 * picture laid over it, and an Exit button. Form_Load sets the form size and starts a wait for the
 * database. While database_pending_ is set, an application-wide event filter swallows participant
 * input; the first paint queues check_database, which removes the filter and opens the database.
 * If that fails, the program ends with a message. Next, the arrow and a click on the form unload
 * this screen and show frmdist, while Exit unloads this screen and then the main window.
 */
#include "frame/frmodyxd.h"

#include "frame/frmmsg.h"
#include "frame/guard.h"
#include "frame/images.h"
#include "frame/inputs.h"
#include "frame/mdifrmd.h"
#include "frame/screen_ui.h"
#include "core/module1.h"
#include "frame/twips.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {
QFont title_font(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    f.setItalic(true);
    return f;
}
} // namespace

frmodyxd::frmodyxd(QWidget* parent) : Screen(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(pal);

    Picture2 = new QLabel(this);
    Picture2->setGeometry(tw_rect(480, 840, 2775, 2415));
    Picture2->setPixmap(startup_image(Picture2->size()));

    Picture1 = new QLabel(this);
    Picture1->setGeometry(tw_rect(240, 5520, 220, 220));
    Picture1->setPixmap(small_image(Picture1->size()));

    // Index 0 and 1 give each title its text, point size and place.
    const QString titles[2] = {QStringLiteral("OD/YX"), QStringLiteral("Halvoran ")};
    const double sizes[2] = {20.25, 14.25};
    const QPoint places[2] = {QPoint(tw(3720), tw(2760)), QPoint(tw(3000), tw(3360))};
    for (int i = 0; i < 2; ++i) {
        lblodyx[i] = new PictureButton(titles[i], this);
        lblodyx[i]->setObjectName(QStringLiteral("lblodyx%1").arg(i));
        lblodyx[i]->setFont(title_font(sizes[i]));
        QPalette lp = lblodyx[i]->palette();
        lp.setColor(QPalette::WindowText, QColor(0, 0, 192));
        lblodyx[i]->setPalette(lp);
        lblodyx[i]->adjustSize();
        lblodyx[i]->move(places[i]);
        on_click(lblodyx[i], &PictureButton::clicked, this, [this, i] { lblodyx_Click(i); });
    }

    Cmdnext = new QPushButton(this);
    Cmdnext->setObjectName(QStringLiteral("Cmdnext"));
    Cmdnext->setGeometry(tw_rect(7320, 5040, 670, 450));
    Cmdnext->setAccessibleName(QStringLiteral("Next"));
    Cmdnext->setAccessibleDescription(QStringLiteral("Next"));
    on_click(Cmdnext, &QPushButton::clicked, this, [this] { Cmdnext_Click(); });

    // The arrow lies 30 twips inside Cmdnext's left and right edges, 15 below its top and 35 above
    // its bottom.
    const QRect arrow = tw_rect(7350, 5055, 610, 400);
    picnext = new PictureButton(this, arrow_image(arrow.size()), QStringLiteral("Next"));
    picnext->setObjectName(QStringLiteral("picnext"));
    picnext->setGeometry(arrow);
    on_click(picnext, &PictureButton::clicked, this, [this] { picnext_Click(); });

    cmdclose = new QPushButton(QStringLiteral("Exit"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setGeometry(tw_rect(7320, 5580, 670, 450));
    QFont cf(QStringLiteral("Times New Roman"));
    cf.setPointSizeF(9);
    cf.setBold(true);
    cmdclose->setFont(cf);
    on_click(cmdclose, &QPushButton::clicked, this, [this] { cmdclose_Click(); });
}

void frmodyxd::Form_Load()
{
    module1().set_form_size();
    apply_form_size();
    // The database is opened once the participant sees this screen, which
    // then appears without waiting for the database engine. Until the check
    // is done the program takes no click and no key, so a missing or broken
    // file is still reported before anything can be done.
    database_pending_ = true;
    // Cleared so that the next paint queues the check once more.
    check_queued_ = false;
    qApp->installEventFilter(this);
}

void frmodyxd::paintEvent(QPaintEvent* event)
{
    Screen::paintEvent(event);
    // Both flags together let only the first paint after Form_Load queue the check; later paints
    // pass by.
    if (database_pending_ && !check_queued_) {
        // Queued, so the painted screen reaches the display first.
        check_queued_ = true;
        QMetaObject::invokeMethod(this, &frmodyxd::check_database, Qt::QueuedConnection);
    }
}

bool frmodyxd::eventFilter(QObject* watched, QEvent* event)
{
    // Participant input is swallowed only while the check is pending; every other event goes on to
    // the screen's own filter.
    if (is_participant_input(*event))
        return database_pending_;
    return Screen::eventFilter(watched, event);
}

void frmodyxd::check_database()
{
    // A second queued call finds the flag cleared and does nothing.
    if (!database_pending_)
        return;
    database_pending_ = false;
    // The filter comes off before the database opens. Otherwise the failure box shown below would
    // have its clicks and keys swallowed and could never be closed.
    qApp->removeEventFilter(this);
    const QString failure = open_db();
    if (!failure.isEmpty()) {
        // Without its database the program cannot run: say why and end.
        module1().msgtext = failure;
        show_frmmsg();
        main_window().set_startup_failed();
        // The event loop ends with exit code 1 once the box is closed.
        QCoreApplication::exit(1);
    }
}

void frmodyxd::next()
{
    unload();
    screens::show(screen_id::frmdist);
}

void frmodyxd::Cmdnext_Click()
{
    next();
}
void frmodyxd::picnext_Click()
{
    next();
}
void frmodyxd::Form_Click()
{
    guarded([this] { next(); });
}

// Unlike next(), this shows frmdist while leaving this screen loaded; the title's index is
// ignored.
void frmodyxd::lblodyx_Click(int)
{
    screens::show(screen_id::frmdist);
}

void frmodyxd::cmdclose_Click()
{
    // This screen is unloaded first, then the main window.
    unload();
    main_window().unload();
}
