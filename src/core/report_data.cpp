#include "core/report_data.h"

#include "core/codes.h"
#include "core/conversions.h"
#include "core/database.h"
#include "core/notes.h"

#include <kainjow/mustache.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace mu = kainjow::mustache;

// ---------------------------------------------------------------------------
// Reading the tables

using Row = std::map<QString, QVariant>; // field names in lower case

struct TableData {
    std::optional<Row> tervik; // the summary row, when there is one
    QString tervik_error;      // why it could not be read
    std::vector<Row> schedule; // the payment rows, in table order
    QString schedule_error;    // why they could not be read
};

Row read_row(const QSqlQuery& q)
{
    Row row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row[rec.fieldName(i).toLower()] = q.value(i);
    return row;
}

// Reads both tables through a read-only connection of our own, so that the
// program's own handles are left alone, in one read, so that a file another
// program holds is waited for once. Returns an error text when the file
// cannot be opened at all; `in_use` tells a file held by another program.
QString read_tables(const QString& path, TableData& out, bool& in_use)
{
    in_use = false;
    if (!QFileInfo(path).isFile())
        return QStringLiteral("the data file %1 is missing").arg(QDir::toNativeSeparators(path));

    static int counter = 0;
    const QString name = QStringLiteral("odyx_report_%1").arg(++counter);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(Database::busy_timeout()));
        if (!db.open()) {
            error = QStringLiteral("the data file %1 could not be opened (%2)")
                        .arg(QDir::toNativeSeparators(path), db.lastError().text());
        } else {
            const auto unreadable = [&](const char* table, const QSqlQuery& q) {
                if (in_use_fault(q.lastError())) {
                    in_use = true;
                    return QStringLiteral("the data file %1 is in use by another program")
                        .arg(QDir::toNativeSeparators(path));
                }
                return QStringLiteral("the table \"%1\" could not be read (%2)")
                    .arg(QLatin1String(table), q.lastError().text());
            };
            db.transaction();
            {
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("SELECT * FROM tervik ORDER BY rowid LIMIT 1")))
                    out.tervik_error = unreadable("tervik", q);
                else if (q.next())
                    out.tervik = read_row(q);
                else if (q.lastError().isValid())
                    out.tervik_error = unreadable("tervik", q);
                else
                    out.tervik_error = QStringLiteral("there are no results to print (the table \"tervik\" is empty)");
            }
            if (in_use) {
                out.schedule_error = out.tervik_error; // not waited for twice
            } else {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                if (!q.exec(QStringLiteral("SELECT * FROM schedule ORDER BY rowid"))) {
                    out.schedule_error = unreadable("schedule", q);
                } else {
                    while (q.next())
                        out.schedule.push_back(read_row(q));
                    // A step that failed is no end of the rows.
                    if (q.lastError().isValid()) {
                        out.schedule.clear();
                        out.schedule_error = unreadable("schedule", q);
                    }
                }
            }
            db.rollback(); // nothing was written: the read ends
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// ---------------------------------------------------------------------------
// Field texts

QVariant field(const Row& row, const char* name)
{
    auto it = row.find(QString::fromLatin1(name));
    return it == row.end() ? QVariant() : it->second;
}

// A number held by the field: a numeric value, or a text that is a plain
// number (no dollar sign, no grouping).
std::optional<double> as_number(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return v.toDouble();
    default:
        break;
    }
    bool ok = false;
    const double x = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    if (ok)
        return x;
    return std::nullopt;
}

// A whole number or a text as it reads: 240, "January", "2010".
QString plain(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (auto x = as_number(v))
        return plain_text(*x).trimmed();
    return v.toString().trimmed();
}

// An amount in the given pattern; a text that is not a plain number (one
// already formatted, such as "$80") is shown as it reads.
QString money(const QVariant& v, const QString& pattern)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (auto x = as_number(v))
        return fmt(*x, pattern).trimmed();
    return v.toString().trimmed();
}

const QString k_balance = QStringLiteral("$###,###,##0.00");
const QString k_amount = QStringLiteral("$###,##0.00");
const QString k_fee = QStringLiteral("$##0");

std::string s(const QString& q)
{
    return q.toStdString();
}

mu::list notes_list(paylength_code paylength)
{
    mu::list l;
    for (const QString& n : disclaimer_notes(paylength))
        l.push_back(mu::object{{"text", s(n)}});
    return l;
}

mu::data build_data(const TableData& t)
{
    const Row& r = *t.tervik;
    mu::object o;

    const QString title = field(r, "dtitle").toString().trimmed();
    const QString subtitle = field(r, "dsubtitle").toString().trimmed();
    o["title"] = s(title);
    o["subtitle"] = s(subtitle);
    // The sub-title belongs to the partial lump sum result only; after a
    // periodic result the field still holds an older one.
    const bool partial = title.startsWith(QStringLiteral("Partial Lump Sum")) && !subtitle.isEmpty();
    o["show_subtitle"] = partial;
    // The method of distribution and how often it pays, for the scenario
    // line at the head of every page: "Periodic Payments - Monthly", or
    // "Partial Lump Sum + Remaining Paid Monthly".
    o["method"] = s(partial ? QStringLiteral("Partial ") + subtitle.simplified() : title);

    o["curvalue"] = s(money(field(r, "curvalue"), k_balance));
    o["startvalue"] = s(money(field(r, "startvalue"), k_balance));
    o["scndvalue"] = s(money(field(r, "scndvalue"), k_balance));
    o["partial"] = s(money(field(r, "partial"), k_balance));
    o["fixamount"] = s(money(field(r, "fixamount"), k_balance));
    o["totalvalue"] = s(money(field(r, "totalvalue"), k_balance));
    o["fee"] = s(money(field(r, "fee"), k_fee));
    o["frstdate"] = s(field(r, "frstdate").toString().trimmed());
    o["scnddate"] = s(field(r, "scnddate").toString().trimmed());
    o["payments"] = s(plain(field(r, "payments")));

    const QVariant rate = field(r, "rate");
    QString rate_text = rate.toString().trimmed();
    if (rate.typeId() != QMetaType::QString && !rate.isNull())
        if (auto x = as_number(rate))
            rate_text = num_text(*x).trimmed() + QStringLiteral("%");
    o["rate"] = s(rate_text);

    paylength_code paylength = paylength_code::none;
    if (auto x = as_number(field(r, "paylength")))
        paylength = paylength_from_value(static_cast<int>(*x));
    o["paylength"] = s(plain(field(r, "paylength")));
    o["is_level"] = paylength == paylength_code::number_of_payments;
    o["is_fixed"] = paylength == paylength_code::dollar_amount;
    o["is_life"] = paylength == paylength_code::life_expectancy;
    o["notes"] = notes_list(paylength);
    o["lump_notes"] = notes_list(paylength_code::none);

    mu::list rows;
    rows.reserve(t.schedule.size());
    for (std::size_t i = 0; i < t.schedule.size(); ++i) {
        const Row& row = t.schedule[i];
        rows.push_back(mu::object{
            {"last", i + 1 == t.schedule.size()}, // the last row also has the rule below it
            {"number", s(plain(field(row, "number")))},
            {"remaining", s(plain(field(row, "remaining")))},
            {"startbalance", s(money(field(row, "startbalance"), k_balance))},
            {"payment", s(money(field(row, "payment"), k_amount))},
            {"remainbalance", s(money(field(row, "remainbalance"), k_balance))},
            {"month", s(plain(field(row, "month")))},
            {"year", s(plain(field(row, "year")))},
        });
    }
    o["rows"] = rows;
    o["has_rows"] = !t.schedule.empty();
    o["row_count"] = s(QString::number(t.schedule.size()));
    if (!t.schedule.empty()) {
        auto period = [](const Row& row) {
            return plain(field(row, "month")) + QStringLiteral(", ") + plain(field(row, "year"));
        };
        o["first_period"] = s(period(t.schedule.front()));
        o["last_period"] = s(period(t.schedule.back()));
    }
    return mu::data(o);
}

} // namespace

FilledReport fill_report(const QString& template_path, const QString& db_path, QString& error, bool* data_in_use)
{
    if (data_in_use)
        *data_in_use = false;
    const QString& path = template_path;
    QFile file(path);
    if (!file.exists()) {
        error = QStringLiteral("its template file %1 is missing").arg(QDir::toNativeSeparators(path));
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("its template file %1 could not be read").arg(QDir::toNativeSeparators(path));
        return {};
    }
    const std::string text = file.readAll().toStdString();

    mu::mustache tmpl(text);
    if (!tmpl.is_valid()) {
        error = QStringLiteral("its template file %1 has an error (%2)")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(tmpl.error_message()));
        return {};
    }
    tmpl.set_custom_escape(
        [](const std::string& v) { return QString::fromStdString(v).toHtmlEscaped().toStdString(); });

    TableData tables;
    bool in_use = false;
    const QString db_error = read_tables(db_path, tables, in_use);
    if (data_in_use)
        *data_in_use = in_use;
    if (!db_error.isEmpty()) {
        error = db_error;
        return {};
    }
    if (!tables.tervik) {
        error = tables.tervik_error;
        return {};
    }
    // Only the schedule reports need the payment rows.
    if (!tables.schedule_error.isEmpty() && text.find("{{#rows}}") != std::string::npos) {
        error = tables.schedule_error;
        return {};
    }

    mu::data data = build_data(tables);
    data.set("page_head", mu::data(false));
    const std::string html = tmpl.render(data);
    data.set("page_head", mu::data(true));
    const std::string head = tmpl.is_valid() ? tmpl.render(data) : std::string();
    if (!tmpl.is_valid()) {
        error = QStringLiteral("its template file %1 has an error (%2)")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(tmpl.error_message()));
        return {};
    }
    return {QString::fromStdString(html), QString::fromStdString(head)};
}
