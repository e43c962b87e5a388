/*
 * Opens the program's database file, checks it whole, opens the five recordsets with the fields
 * each must have, and checks the rate and summary tables before the fee and in_lastyear are set.
 * Every failure goes through one path that releases all handles and the connection, so the module
 * never keeps a partly opened set; the returned text names the file and the cause.
 */
#include "core/module1.h"

#include <QFileInfo>

#include <initializer_list>

namespace {

// Releases the recordsets in the reverse order of opening; each caller closes the connection only
// after this.
void close_handles(Module1& m)
{
    m.rstervik.reset();
    m.rsschedule.reset();
    m.rsrate.reset();
    m.rsjoinlife.reset();
    m.rslifexp.reset();
}

// One table to open: its name, the Module1 member that receives the handle (a pointer to member),
// the recordset kind and the fields it must have.
struct TableSpec {
    const char* name;
    std::unique_ptr<Recordset> Module1::*handle;
    Recordset::Kind kind;
    std::initializer_list<const char*> fields;
};

} // namespace

QString open_db()
{
    Module1& m = module1();
    // The help path is set even when the opening below fails.
    m.helpfile = program_dir() + QStringLiteral("/tervik.html");

    // Closing first lets open_db run again without any handle staying tied to the old connection.
    close_handles(m);
    m.db.close();

    const QString path = QFileInfo(program_dir() + QStringLiteral("/halvoran.db")).absoluteFilePath();
    const auto failed = [&](const QString& why) {
        close_handles(m);
        m.db.close();
        return QStringLiteral("The database file %1 could not be opened: %2.").arg(path, why);
    };

    const QString why = m.db.open(path);
    if (!why.isEmpty())
        return failed(why);
    // A damaged page would otherwise be read as the end of its table.
    const QString damage = m.db.check_whole();
    if (!damage.isEmpty())
        return failed(damage);

    static const TableSpec tables[] = {
        {"lifexp", &Module1::rslifexp, Recordset::Snapshot, {"age", "multiple"}},
        {"joinlife", &Module1::rsjoinlife, Recordset::Snapshot, {"PartAge", "BeneAge", "LifeAge"}},
        {"rate", &Module1::rsrate, Recordset::Snapshot, {"rateid", "rate", "ratemark"}},
        {"schedule",
         &Module1::rsschedule,
         Recordset::Table,
         {"number", "startbalance", "remaining", "payment", "remainbalance", "Month", "Year"}},
        {"tervik",
         &Module1::rstervik,
         Recordset::Table,
         {"dtitle", "dsubtitle", "curvalue", "startvalue", "frstdate", "scnddate", "scndvalue", "partial", "payments",
          "fixamount", "paylength", "totalvalue", "rate", "fee"}},
    };
    try {
        for (const TableSpec& t : tables) {
            auto rs = m.db.open_recordset(QString::fromLatin1(t.name), t.kind);
            for (const char* f : t.fields)
                if (!rs->has_field(QString::fromLatin1(f)))
                    return failed(QStringLiteral("the table \"%1\" has no field \"%2\"")
                                      .arg(QLatin1String(t.name), QLatin1String(f)));
            // A handle is stored only after all its fields are found; a missing field returns
            // through failed, which also drops the handles stored for earlier tables.
            m.*(t.handle) = std::move(rs);
        }

        // The rate screen captions its four boxes from the rows in order and
        // the result screens edit the one summary row in place.
        Recordset& rate = *m.rsrate;
        if (rate.record_count() != 4)
            return failed(
                QStringLiteral("the table \"rate\" holds %1 rows instead of its four").arg(rate.record_count()));
        rate.move_first();
        // The rows in table order must carry rateid 1, 2, 3, 4 in turn; rows numbered 1, 2, 4, 3
        // fail at the third row.
        for (int i = 1; i <= 4; ++i, rate.move_next()) {
            bool ok = false;
            const int id = rate.field(QStringLiteral("rateid")).toInt(&ok);
            if (!ok || id != i)
                return failed(QStringLiteral("the rows of the table \"rate\" are not numbered 1 to 4"));
        }
        // Rewinds so the rate screen reads from the first row.
        rate.move_first();
        if (m.rstervik->record_count() == 0)
            return failed(QStringLiteral("the table \"tervik\" has no row"));
    } catch (const db_error& e) {
        return failed(QString::fromStdString(e.what()));
    }

    // The fee and in_lastyear are set only after every check has passed.
    m.fee = 80;
    m.in_lastyear = false;
    return QString();
}
