// A program folder in a temporary directory: a fresh copy of the built
// database, the help file and the report templates, made the program's folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "core/module1.h"

class ProgramFolder {
public:
    explicit ProgramFolder(bool with_db = true)
    {
        const QString build = QStringLiteral(ODYX_BUILD_DIR);
        if (with_db)
            QFile::copy(build + "/fixture/halvoran.db", path("halvoran.db"));
        QFile::copy(build + "/tervik.html", path("tervik.html"));
        QDir().mkpath(path("reports"));
        const QDir reports(build + "/reports");
        for (const QString& name : reports.entryList(QDir::Files))
            QFile::copy(reports.filePath(name), path("reports/" + name));
        set_program_dir(dir_.path());
    }
    QString path(const QString& name = QString()) const { return name.isEmpty() ? dir_.path() : dir_.filePath(name); }
    // Removes the folder now (a process that ends without running destructors).
    bool remove() { return dir_.remove(); }

private:
    QTemporaryDir dir_;
};
