#include "wizard/frmdist.h"

#include "frame/close_all.h"
#include "frame/help.h"
#include "core/module1.h"
#include "frame/twips.h"

#include <QLabel>
#include <QPushButton>

frmdist::frmdist(QWidget* parent) : Screen(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(pal);
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPointSizeF(8.25);
    setFont(base);

    lbltitle = new QLabel(QStringLiteral("Distribution Options"), this);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    f.setBold(true);
    lbltitle->setFont(f);
    lbltitle->setGeometry(tw_rect(480, 480, 7500, 500));

    lblnote = new QLabel(QStringLiteral("The distribution options and the input screens are not available in this "
                                        "version. Help describes them; Close ends the program."),
                         this);
    lblnote->setObjectName(QStringLiteral("lblnote"));
    lblnote->setWordWrap(true);
    lblnote->setGeometry(tw_rect(480, 1200, 6500, 700));

    cmdhelp = new QPushButton(QStringLiteral("Help"), this);
    cmdhelp->setObjectName(QStringLiteral("cmdhelp"));
    cmdhelp->setGeometry(tw_rect(7320, 5040, 670, 450));
    connect(cmdhelp, &QPushButton::clicked, this, &frmdist::cmdhelp_Click);

    cmdclose = new QPushButton(QStringLiteral("Close"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setGeometry(tw_rect(7320, 5580, 670, 450));
    connect(cmdclose, &QPushButton::clicked, this, &frmdist::cmdclose_Click);
}

void frmdist::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    apply_form_size();
    m.reset_vars();
}

void frmdist::help_but()
{
    show_help(module1().helpfile, 0);
}

void frmdist::cmdhelp_Click() { help_but(); }
void frmdist::cmdclose_Click() { close_all(); }
