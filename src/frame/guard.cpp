#include "frame/guard.h"

#include "core/module1.h"
#include "frame/frmmsg.h"

#include <QDir>

void show_db_fault(const db_error& fault)
{
    const QString path = QDir::toNativeSeparators(module1().db.path());
    show_message(QStringLiteral("The database %1 could not be used: %2")
                     .arg(path, QString::fromStdString(fault.what())));
}
