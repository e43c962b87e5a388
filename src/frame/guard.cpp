#include "frame/guard.h"

#include "core/module1.h"
#include "frame/frmmsg.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace {
Q_LOGGING_CATEGORY(handlers, "odyx.handlers")

// The database engine's own words for the common faults, in plain words.
struct Phrase {
    const char* engine;
    const char* plain;
};
constexpr Phrase phrases[] = {
    {"database is locked", "the file is in use by another program"},
    {"database table is locked", "the file is in use by another program"},
    {"attempt to write a readonly database", "the file may only be read, not written"},
    {"database or disk is full", "the disk is full"},
    {"disk I/O error", "the disk could not be read or written"},
    {"unable to open database file", "the file could not be opened"},
    {"file is not a database", "the file is damaged"},
    {"database disk image is malformed", "the file is damaged"},
};

QString plain_cause(const QString& what)
{
    static const QRegularExpression no_table(QStringLiteral("no such table: ([A-Za-z_][A-Za-z0-9_]*)"));
    const QRegularExpressionMatch gone = no_table.match(what);
    if (gone.hasMatch())
        return QStringLiteral("the table \"%1\" is missing").arg(gone.captured(1));
    for (const Phrase& p : phrases)
        if (what.contains(QLatin1String(p.engine), Qt::CaseInsensitive))
            return QString::fromLatin1(p.plain);
    // The record layer's own texts are plain already ("the table "x" is
    // missing"); an engine text we do not know goes as it is.
    QString cause = what.trimmed();
    cause.remove(QRegularExpression(QStringLiteral("^database error:\\s*")));
    return cause.isEmpty() ? QStringLiteral("an unknown fault") : cause;
}
} // namespace

QString db_fault_text(const db_error& fault)
{
    const QString file = module1().db.path();
    const QString path =
        file.isEmpty() ? QStringLiteral("halvoran.db") : QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    // A file deleted under the open connection reads as one that may only be
    // read; it is missing.
    const bool gone = !file.isEmpty() && !QFileInfo::exists(file);
    return QStringLiteral("The database file %1 could not be used: %2. What you asked for was not done.")
        .arg(path, gone ? QStringLiteral("the file is missing") : plain_cause(QString::fromStdString(fault.what())));
}

void show_db_fault(const db_error& fault)
{
    show_message(db_fault_text(fault));
}

void log_conversion_failure(const conv_error& failure)
{
    qCWarning(handlers, "A handler ended on a failed conversion: %s", failure.what());
}
