// Small database files for the record-layer and report tests, and a second
// connection that reads a file the way the report templates do.
#pragma once

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <utility>
#include <vector>

namespace dbtest {

inline QString next_connection_name()
{
    static std::atomic<int> n{0};
    return QStringLiteral("dbtest-%1").arg(++n);
}

// Runs `work` on a connection of its own to the file (created when missing).
// Returns the error of the open, else what `work` returns ("" when all went
// well); the connection is gone when it returns.
template <class Work>
inline QString on_connection(const QString& path, Work work)
{
    const QString name = next_connection_name();
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            error = work(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// Runs statements on the file through a connection of its own. Returns an
// empty text or the first error.
inline QString exec_all(const QString& path, const QStringList& statements)
{
    return on_connection(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        for (const QString& s : statements)
            if (!q.exec(s))
                return s + QStringLiteral(": ") + q.lastError().text();
        return QString();
    });
}

// Runs one statement with `values` bound to its placeholders. Returns an
// empty text or the error.
inline QString exec_bound(const QString& path, const QString& sql, const QVariantList& values)
{
    return on_connection(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        bool ok = q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (ok && q.exec())
            return QString();
        return sql + QStringLiteral(": ") + q.lastError().text();
    });
}

// One value read through a separate connection.
inline QVariant scalar(const QString& path, const QString& sql)
{
    QVariant v;
    on_connection(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (q.exec(sql) && q.next())
            v = q.value(0);
        return QString();
    });
    return v;
}

// Fields of the summary row `tervik` by name, each written as it is given.
using Fields = std::vector<std::pair<const char*, QVariant>>;

// The summary row of a periodic result, monthly payments, as the periodic
// screen writes it (its length of payment aside).
inline Fields periodic_tervik()
{
    return {
        {"dtitle", QStringLiteral("Periodic Payments - Monthly")},
        {"curvalue", 20000.0},
        {"startvalue", 20035.76},
        {"frstdate", QStringLiteral("April, 2010")},
        {"payments", 240},
        {"totalvalue", QStringLiteral("$31,700.25")},
        {"rate", QStringLiteral(" 5%")},
        {"fee", QStringLiteral("$80")},
    };
}

// The tables of the program, with a few rows each. joinlife holds its pairs
// out of order, the swapped pair (60, 65) and a later duplicate of (65, 60)
// so that a find must take the first match of both fields.
inline QStringList small_schema()
{
    return {
        QStringLiteral("CREATE TABLE lifexp (age INTEGER, multiple REAL)"),
        QStringLiteral("INSERT INTO lifexp VALUES (60, 25.2), (61, 24.4), (62, 23.5), (63, 22.7),"
                       " (64, 21.8), (65, 21.0), (66, 20.2), (67, 19.4), (68, 18.6), (69, 17.8),"
                       " (70, 27.4), (71, 26.5), (72, 25.6)"),
        QStringLiteral("CREATE TABLE joinlife (PartAge INTEGER, BeneAge INTEGER, LifeAge REAL)"),
        QStringLiteral("INSERT INTO joinlife VALUES (64, 60, 30.1), (60, 65, 31.0), (65, 59, 29.3),"
                       " (65, 60, 28.8), (65, 61, 28.4), (65, 60, 99.9)"),
        QStringLiteral("CREATE TABLE rate (rateid INTEGER, rate TEXT, ratemark TEXT)"),
        QStringLiteral("INSERT INTO rate VALUES (1, '5.48', 'Low'), (2, '6.71', 'Moderately low'),"
                       " (3, '7.85', 'Moderately high'), (4, '8.97', 'High')"),
        QStringLiteral("CREATE TABLE schedule (number INTEGER, startbalance REAL, remaining INTEGER,"
                       " payment REAL, remainbalance REAL, Month TEXT, Year TEXT)"),
        QStringLiteral("CREATE TABLE tervik (dtitle TEXT, dsubtitle TEXT, curvalue REAL,"
                       " startvalue REAL, frstdate TEXT, scnddate TEXT, scndvalue REAL,"
                       " partial REAL, payments INTEGER, fixamount REAL, paylength INTEGER,"
                       " totalvalue TEXT, rate TEXT, fee)"),
        QStringLiteral("INSERT INTO tervik (dtitle, fee) VALUES ('', '$80')"),
        QStringLiteral("CREATE TABLE blank (a INTEGER)"),
    };
}

// Overwrites one data page in the middle of `table` with garbage, as a
// failing disk or a stray write would leave it. False when no page was found
// or the file could not be written.
inline bool damage_page(const QString& path, const QString& table)
{
    const int page_size = scalar(path, QStringLiteral("PRAGMA page_size")).toInt();
    const QString leaves =
        QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' ORDER BY pageno").arg(table);
    const int count = scalar(path, QStringLiteral("SELECT count(*) FROM (%1)").arg(leaves)).toInt();
    const qint64 page = scalar(path, QStringLiteral("%1 LIMIT 1 OFFSET %2").arg(leaves).arg(count / 2)).toLongLong();
    if (page_size <= 0 || page <= 1)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek((page - 1) * page_size))
        return false;
    QByteArray garbage(page_size, '\0');
    for (int i = 0; i < page_size; ++i)
        garbage[i] = char((i * 151 + 89) & 0xff);
    return f.write(garbage) == page_size;
}

inline QString built_db()
{
    return QStringLiteral(ODYX_BUILD_DIR "/fixture/halvoran.db");
}

// Copies the database the build made into `dir`; tests never touch the
// built file itself.
inline bool copy_built_db(const QString& dir)
{
    return QFile::copy(built_db(), dir + QStringLiteral("/halvoran.db"));
}

} // namespace dbtest
