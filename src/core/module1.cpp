/*
 * Holds the program-wide scenario instance, the program folder with its fallback, and Module1's
 * frequency caption, scenario reset and fixed form size. A folder given to set_program_dir is used
 * from then on; until one is set, program_dir falls back to the application's folder.
 */
#include "core/module1.h"

#include <QCoreApplication>

Module1& module1()
{
    // Never destroyed: the database handles must not outlive Qt's own
    // statics at program exit; the process end closes the file.
    static Module1* instance = new Module1();
    return *instance;
}

namespace {
QString& program_dir_slot()
{
    static QString dir;
    return dir;
}
} // namespace

QString program_dir()
{
    QString& dir = program_dir_slot();
    // An empty slot with a running application yields the executable's folder without storing it,
    // so a later set_program_dir still takes effect; with no application the empty text is
    // returned.
    if (dir.isEmpty() && QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return dir;
}

void set_program_dir(const QString& dir)
{
    program_dir_slot() = dir;
}

QString Module1::get_freq_name() const
{
    switch (freq) {
    case freq_code::annually:
        return QStringLiteral("Annually");
    case freq_code::semi_annually:
        return QStringLiteral("Semi-Annually");
    case freq_code::quarterly:
        return QStringLiteral("Quarterly");
    case freq_code::monthly:
        return QStringLiteral("Monthly");
    // Any other code, none included, gives an empty caption.
    default:
        return QString();
    }
}

// Clears only the choices of one scenario; birthdates, in_lastyear, rates, fee and the database
// handles keep their values.
void Module1::reset_vars()
{
    curage = 0;
    frstmonth = 0;
    frstyear = 0;
    scndmonth = 0;
    scndyear = 0;
    method = method_code::none;
    freq = freq_code::none;
    fixamount = 0;
    payments = 0;
    paylength = paylength_code::none;
    curvalue = 0;
    partial = 0;
    startvalue = 0;
    scndvalue = 0;
    totalvalue = 0;
}

void Module1::set_form_size()
{
    frmheight = 6800;
    frmwidth = 8685;
}
