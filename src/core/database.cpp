/*
 * Opens an existing SQLite file through Qt's QSQLITE driver and reads and writes its tables
 * through Recordset handles. Database::open checks the file and returns a reason text instead of
 * throwing; after that, every failure in this file is a db_error thrown by fail. A Recordset looks
 * up its table and columns in the file's own schema and then works in one of two ways. A Snapshot
 * reads all rows into memory, ordered by rowid, the first time they are needed and moves by index.
 * A Table handle moves by rowid with statements prepared once, and writes through add_new or edit,
 * then set_field, then update; any move cancels unsaved fields.
 */
#include "core/database.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>
#include <charconv>
#include <map>

namespace {

Q_LOGGING_CATEGORY(database_log, "odyx.database")

[[noreturn]] void fail(const QString& text)
{
    throw db_error(text.toStdString());
}

// An identifier for SQL text. Only names read from the file's own schema
// (sqlite_master, table_info) ever reach this, never a caller's text.
QString quoted(const QString& name)
{
    // Doubling each '"' keeps the name a single identifier: a"b becomes "a""b".
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void run(QSqlQuery& q)
{
    if (!q.exec()) {
        const QString why = q.lastError().text();
        // The statement is reset before the throw, so a reused prepared query is not left active
        // on the connection.
        q.finish();
        fail(QStringLiteral("database error: ") + why);
    }
}

// Steps to the next row. False at the end of the rows; a step that fails
// (a damaged page, a lock) is a fault, never taken for the end.
bool step(QSqlQuery& q)
{
    if (q.next())
        return true;
    // QSqlQuery::next returns false both at the end and on a failure; only a set lastError tells
    // them apart.
    if (q.lastError().isValid()) {
        const QString why = q.lastError().text();
        q.finish();
        fail(QStringLiteral("database error: ") + why);
    }
    return false;
}

QSqlQuery prepared(const QSqlDatabase& conn, const QString& sql)
{
    QSqlQuery q(conn);
    // Every query here steps only forward, so Qt need not keep earlier rows for moving back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(QStringLiteral("database error: ") + q.lastError().text());
    return q;
}

bool is_name_start(QChar c)
{
    // ASCII letters and '_' only; in criteria, digits may follow but not begin a field name.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || c == QLatin1Char('_');
}

bool is_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool is_blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// QSqlDatabase registers connections by name for the whole process, so each open takes a fresh
// number; the atomic keeps numbers distinct across threads.
std::atomic<int> connection_counter{0};
// Read by Database::open, so a change affects only connections opened afterwards.
std::atomic<int> busy_timeout_ms{Database::default_busy_timeout_ms};

} // namespace

bool in_use_fault(const QSqlError& error)
{
    // SQLite's result codes 5 and 6 are SQLITE_BUSY and SQLITE_LOCKED.
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6")
           || error.text().contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

QString read_fault(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    const QString text = error.text();
    // In-use is tested first, so a locked file is never reported as damaged; code 11 is
    // SQLITE_CORRUPT.
    if (in_use_fault(error))
        return QStringLiteral("the file is in use by another program");
    if (code == QLatin1String("11") || text.contains(QLatin1String("malformed"), Qt::CaseInsensitive))
        return QStringLiteral("the file is damaged");
    return QStringLiteral("the file is not a readable database (%1)").arg(text);
}

// ---------------------------------------------------------------------------
// Prepared statements of a table handle, made once and reused.

struct Recordset::Statements {
    QSqlQuery first, last, next, previous, any, count, row, insert, remove;
    // Keyed by a bit mask of column indices; update makes each statement the first time its mask
    // occurs.
    std::map<quint64, QSqlQuery> edits; // by the set of columns written
};

Recordset::Recordset(Database* db, QString table, Kind kind) : db_(db), table_(std::move(table)), kind_(kind)
{
    QSqlDatabase& conn = db_->connection();
    // The table's own name and columns, from the file's schema.
    QSqlQuery find = prepared(
        conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    find.bindValue(0, table_);
    run(find);
    // No row means no such table, and construction fails with a db_error.
    if (!step(find)) {
        find.finish();
        fail(QStringLiteral("the table \"%1\" is missing").arg(table_));
    }
    // The lookup ignored case; table_ now takes the spelling stored in the schema, which every
    // later statement uses.
    table_ = find.value(0).toString();
    find.finish();

    // Columns in cid order: this order is the index used by column_index, by snapshot rows and by
    // the placeholders of the insert statement.
    QSqlQuery info = prepared(conn, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    info.bindValue(0, table_);
    run(info);
    while (step(info))
        columns_.append(info.value(0).toString());
    info.finish();

    if (kind_ == Snapshot) {
        // pos_ 0 is the first row; with no rows, eof and bof both hold once the rows are read.
        pos_ = 0; // the rows are read when first asked for
    } else if (kind_ == Table) {
        // Statements first, since move_first uses them; a new table handle stands on the lowest
        // rowid, or past the end for an empty table.
        prepare_table();
        move_first();
    } else {
        fail(QStringLiteral("unknown kind of handle for the table \"%1\"").arg(table_));
    }
}

Recordset::~Recordset() = default;

void Recordset::load_snapshot() const
{
    QStringList cols;
    for (const QString& c : columns_)
        cols.append(quoted(c));
    // Reads all rows at once in columns_ order, so rows_[r][c] matches column_index; any earlier
    // rows are replaced.
    QSqlQuery q = prepared(
        db_->connection(),
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(cols.join(QLatin1String(", ")), quoted(table_)));
    run(q);
    rows_.clear();
    const int n = int(columns_.size());
    while (step(q)) {
        std::vector<QVariant> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.push_back(q.value(i));
        rows_.push_back(std::move(row));
    }
    q.finish();
    loaded_ = true;
}

void Recordset::prepare_table()
{
    const QSqlDatabase& conn = db_->connection();
    // Every statement names the table and columns through quoted, from the schema read in the
    // constructor; the statements are reused for each move, read and write.
    const QString t = quoted(table_);
    QStringList cols, marks;
    for (const QString& c : columns_) {
        cols.append(quoted(c));
        marks.append(QStringLiteral("?"));
    }
    st_ = std::make_unique<Statements>();
    st_->first = prepared(conn, QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(t));
    st_->last = prepared(conn, QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid DESC LIMIT 1").arg(t));
    st_->next = prepared(conn, QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT 1").arg(t));
    st_->previous =
        prepared(conn, QStringLiteral("SELECT rowid FROM %1 WHERE rowid < ? ORDER BY rowid DESC LIMIT 1").arg(t));
    st_->any = prepared(conn, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(t));
    st_->count = prepared(conn, QStringLiteral("SELECT count(*) FROM %1").arg(t));
    st_->row =
        prepared(conn, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QLatin1String(", ")), t));
    // Placeholder i belongs to column i, which lets update bind inserted values by column index.
    st_->insert = prepared(conn, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(t, cols.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
    st_->remove = prepared(conn, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(t));
}

int Recordset::column_index(const QString& name) const
{
    // Linear and case-insensitive; -1 when no column matches.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::existing_column(const QString& name) const
{
    const int i = column_index(name);
    if (i < 0)
        fail(QStringLiteral("the table \"%1\" has no field \"%2\"").arg(table_, name));
    return i;
}

bool Recordset::has_field(const QString& name) const
{
    return column_index(name) >= 0;
}

void Recordset::require_table(const char* operation) const
{
    if (kind_ != Table)
        fail(QStringLiteral("%1 needs a table handle; \"%2\" is open as a snapshot")
                 .arg(QLatin1String(operation), table_));
}

void Recordset::cancel_pending()
{
    // Every move, add_new, edit, update, remove and remove_all call this, so unsaved fields are
    // dropped rather than carried to another row.
    pending_ = Pending::None;
    pending_fields_.clear();
}

// ---------------------------------------------------------------------------
// Positioning

// which: 0 first, 1 last, 2 after `from`, 3 before `from`.
std::optional<qint64> Recordset::step_rowid(int which, qint64 from) const
{
    // Only the next and previous statements take the rowid parameter; the query is finished
    // afterwards so the same prepared statement can run on the next move.
    QSqlQuery& q = which == 0 ? st_->first : which == 1 ? st_->last : which == 2 ? st_->next : st_->previous;
    if (which >= 2)
        q.bindValue(0, from);
    run(q);
    std::optional<qint64> r;
    if (step(q))
        r = q.value(0).toLongLong();
    q.finish();
    return r;
}

bool Recordset::table_is_empty() const
{
    run(st_->any);
    // EXISTS yields 1 as soon as one row is found.
    const bool any = step(st_->any) && st_->any.value(0).toInt() != 0;
    st_->any.finish();
    return !any;
}

// Stands on `rowid`, or past the end (at_end: EOF, else BOF) when there is
// none; BOF and EOF are both true once the table has no row at all.
void Recordset::stand_on(std::optional<qint64> rowid, bool at_end)
{
    if (rowid) {
        where_ = Where::On;
        rowid_ = *rowid;
        deleted_ = false;
        empty_ = false;
    } else {
        where_ = at_end ? Where::After : Where::Before;
        deleted_ = false;
        // Only here is emptiness read from the file; standing on a row sets it false without a
        // query.
        empty_ = table_is_empty();
    }
}

void Recordset::move_first()
{
    cancel_pending();
    if (kind_ == Snapshot) {
        // A snapshot's first position needs no rows read.
        pos_ = 0;
        return;
    }
    stand_on(step_rowid(0, 0), true);
}

void Recordset::move_last()
{
    cancel_pending();
    if (kind_ == Snapshot) {
        ensure_loaded();
        // With no rows pos_ becomes -1, before the beginning.
        pos_ = long(rows_.size()) - 1;
        return;
    }
    stand_on(step_rowid(1, 0), false);
}

void Recordset::move_next()
{
    cancel_pending();
    if (kind_ == Snapshot) {
        ensure_loaded();
        // Stops at rows_.size(), the position past the end, however often it is called.
        if (pos_ < long(rows_.size()))
            ++pos_;
        return;
    }
    switch (where_) {
    case Where::After:
        return; // already past the end
    case Where::Before:
        // From before the beginning the next row is the first.
        stand_on(step_rowid(0, 0), true);
        return;
    case Where::On:
        // Searches from rowid_ instead of re-reading the current row, so this also works after
        // remove deleted it.
        stand_on(step_rowid(2, rowid_), true);
        return;
    }
}

void Recordset::move_previous()
{
    cancel_pending();
    if (kind_ == Snapshot) {
        // Stops at -1; unlike move_next this reads no rows.
        if (pos_ >= 0)
            --pos_;
        return;
    }
    switch (where_) {
    case Where::Before:
        return; // already before the beginning
    case Where::After:
        stand_on(step_rowid(1, 0), false);
        return;
    case Where::On:
        stand_on(step_rowid(3, rowid_), false);
        return;
    }
}

bool Recordset::eof() const
{
    if (kind_ == Snapshot) {
        ensure_loaded();
        return rows_.empty() || pos_ >= long(rows_.size());
    }
    return empty_ || where_ == Where::After;
}

bool Recordset::bof() const
{
    if (kind_ == Snapshot) {
        ensure_loaded();
        return rows_.empty() || pos_ < 0;
    }
    return empty_ || where_ == Where::Before;
}

int Recordset::record_count() const
{
    if (kind_ == Snapshot) {
        ensure_loaded();
        return int(rows_.size());
    }
    // A table handle counts the rows again on every call; a snapshot returns the count of the rows
    // it loaded.
    run(st_->count);
    const int n = step(st_->count) ? st_->count.value(0).toInt() : 0;
    st_->count.finish();
    return n;
}

// ---------------------------------------------------------------------------
// Finding

// Criteria: term {"and" term}, term = field "=" number, blanks allowed
// around the parts, "and" in any case and with or without blanks.
std::vector<std::pair<int, double>> Recordset::parse_criteria(const QString& criteria) const
{
    // fail never returns, so each bad call ends the parse with a db_error quoting the whole
    // criteria.
    const auto bad = [&](const QString& why) {
        fail(QStringLiteral("the criteria \"%1\" cannot be read: %2").arg(criteria, why));
    };
    std::vector<std::pair<int, double>> terms;
    const qsizetype n = criteria.size();
    qsizetype i = 0;
    const auto skip_blanks = [&] {
        while (i < n && is_blank(criteria[i]))
            ++i;
    };
    for (;;) {
        skip_blanks();
        const qsizetype name_start = i;
        if (i < n && is_name_start(criteria[i])) {
            ++i;
            while (i < n && (is_name_start(criteria[i]) || is_digit(criteria[i])))
                ++i;
        }
        if (i == name_start)
            bad(QStringLiteral("a field name is expected"));
        const QString name = criteria.mid(name_start, i - name_start);
        // Unknown fields are rejected before any row is read.
        const int col = column_index(name);
        if (col < 0)
            bad(QStringLiteral("the table \"%1\" has no field \"%2\"").arg(table_, name));

        skip_blanks();
        if (i >= n || criteria[i] != QLatin1Char('='))
            bad(QStringLiteral("\"=\" is expected after \"%1\"").arg(name));
        ++i;
        skip_blanks();

        // The number is an optional '-', digits and an optional fraction, with at least one digit
        // on either side of the point. "Qty = -2.5" gives the term (column of Qty, -2.5).
        const qsizetype num_start = i;
        if (i < n && criteria[i] == QLatin1Char('-'))
            ++i;
        const qsizetype digits_start = i;
        while (i < n && is_digit(criteria[i]))
            ++i;
        bool digits = i > digits_start;
        if (i < n && criteria[i] == QLatin1Char('.')) {
            ++i;
            const qsizetype frac_start = i;
            while (i < n && is_digit(criteria[i]))
                ++i;
            digits = digits || i > frac_start;
        }
        if (!digits)
            bad(QStringLiteral("a number is expected after \"%1=\"").arg(name));
        const QByteArray text = criteria.mid(num_start, i - num_start).toLatin1();
        double value = 0;
        const auto [end, ec] = std::from_chars(text.constData(), text.constData() + text.size(), value);
        // from_chars must consume the whole text, checking again what the scan above accepted.
        if (ec != std::errc() || end != text.constData() + text.size())
            bad(QStringLiteral("\"%1\" is no number").arg(QString::fromLatin1(text)));
        terms.emplace_back(col, value);

        skip_blanks();
        if (i == n)
            break;
        // Exactly three letters are compared and no blank is needed after them, so "a=1andb=2"
        // reads as two terms.
        if (criteria.mid(i, 3).compare(QLatin1String("and"), Qt::CaseInsensitive) != 0)
            bad(QStringLiteral("\"and\" or the end is expected"));
        i += 3;
    }
    return terms;
}

void Recordset::find_first(const QString& criteria)
{
    if (kind_ != Snapshot)
        fail(QStringLiteral("finding needs a snapshot; \"%1\" is open as a table").arg(table_));
    // The criteria are parsed before the rows are loaded, so bad criteria fail without reading the
    // table.
    const auto terms = parse_criteria(criteria);
    ensure_loaded();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        bool all = true;
        for (const auto& [col, value] : terms) {
            // Each field is compared as a number. A NULL leaves ok false, as does a text that does
            // not convert, so neither ever matches.
            const QVariant& v = rows_[r][std::size_t(col)];
            bool ok = false;
            const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
            if (!ok || d != value) {
                all = false;
                break;
            }
        }
        // The search always starts from the first row, not from the current position.
        if (all) {
            pos_ = long(r);
            no_match_ = false;
            return;
        }
    }
    no_match_ = true; // the position stays where it was
}

// ---------------------------------------------------------------------------
// Reading

QVariant Recordset::field(const QString& name) const
{
    const int col = existing_column(name);

    if (kind_ == Snapshot) {
        if (eof() || bof()) // eof() reads the rows when not yet read
            fail(QStringLiteral("no current row in \"%1\"").arg(table_));
        return rows_[std::size_t(pos_)][std::size_t(col)];
    }

    // A row being added or edited shows the values written so far.
    if (pending_ != Pending::None) {
        // Pending values shadow the stored row. For an added row a field not yet written reads as
        // a null QVariant; for an edited row it falls through to the stored value.
        for (const auto& [c, v] : pending_fields_)
            if (c == col)
                return v;
        if (pending_ == Pending::Add)
            return QVariant();
    }
    if (where_ != Where::On || empty_)
        fail(QStringLiteral("no current row in \"%1\"").arg(table_));
    if (deleted_)
        fail(QStringLiteral("the current row of \"%1\" was deleted").arg(table_));
    // The row is read from the file on every call, so the value reflects any change made to it
    // since the last move.
    QSqlQuery& q = st_->row;
    q.bindValue(0, rowid_);
    run(q);
    if (!step(q)) {
        q.finish();
        fail(QStringLiteral("the current row of \"%1\" is gone").arg(table_));
    }
    QVariant v = q.value(col);
    q.finish();
    return v;
}

std::vector<std::vector<QVariant>> Recordset::all_rows(const QStringList& fields) const
{
    std::vector<int> cols;
    QStringList names;
    for (const QString& f : fields) {
        // Unknown names fail before any row is read.
        const int c = column_index(f);
        if (c < 0)
            fail(QStringLiteral("the table \"%1\" has no field \"%2\"").arg(table_, f));
        cols.push_back(c);
        names.append(quoted(columns_[c]));
    }
    std::vector<std::vector<QVariant>> out;
    if (kind_ == Snapshot) {
        // Copies the chosen columns from the loaded rows in the order the fields were named.
        ensure_loaded();
        out.reserve(rows_.size());
        for (const auto& row : rows_) {
            std::vector<QVariant> r;
            r.reserve(cols.size());
            for (int c : cols)
                r.push_back(row[std::size_t(c)]);
            out.push_back(std::move(r));
        }
        return out;
    }
    // With no fields requested, rowid is selected so the loop still yields one empty vector per
    // row.
    if (names.isEmpty())
        names.append(QStringLiteral("rowid"));
    QSqlQuery q = prepared(
        db_->connection(),
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(names.join(QLatin1String(", ")), quoted(table_)));
    run(q);
    const int n = int(cols.size());
    while (step(q)) {
        std::vector<QVariant> r;
        r.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            r.push_back(q.value(i));
        out.push_back(std::move(r));
    }
    q.finish();
    return out;
}

// ---------------------------------------------------------------------------
// Writing

void Recordset::add_new()
{
    require_table("adding a row");
    // A row already pending, added or edited, is discarded; add_new needs no current row.
    cancel_pending();
    pending_ = Pending::Add;
}

void Recordset::edit()
{
    require_table("editing a row");
    // A row removed through this handle cannot be edited.
    if (where_ != Where::On || empty_ || deleted_)
        fail(QStringLiteral("no current row to edit in \"%1\"").arg(table_));
    cancel_pending();
    pending_ = Pending::Edit;
}

void Recordset::set_field(const QString& name, const QVariant& value)
{
    require_table("writing a field");
    if (pending_ == Pending::None)
        fail(QStringLiteral("a field of \"%1\" is written without add_new or edit").arg(table_));
    const int col = existing_column(name);
    // Writing the same field twice keeps the latest value in its first slot.
    for (auto& [c, v] : pending_fields_) {
        if (c == col) {
            v = value;
            return;
        }
    }
    pending_fields_.emplace_back(col, value);
}

void Recordset::update()
{
    require_table("update");
    if (pending_ == Pending::None)
        fail(QStringLiteral("update of \"%1\" without add_new or edit").arg(table_));

    if (pending_ == Pending::Add) {
        QSqlQuery& q = st_->insert;
        // Bound values stay from one row to the next: the fields not
        // written this time are bound empty.
        std::vector<bool> written(std::size_t(columns_.size()), false);
        for (const auto& [c, v] : pending_fields_) {
            // The column index is the placeholder index, matching the insert statement's column
            // order.
            q.bindValue(c, v);
            written[std::size_t(c)] = true;
        }
        for (int i = 0; i < columns_.size(); ++i)
            if (!written[std::size_t(i)])
                q.bindValue(i, QVariant());
        // If the insert fails, run throws before cancel_pending, so the pending fields stay.
        run(q);
        q.finish();
        // The current row stays the one that was current before add_new.
        cancel_pending();
        return;
    }

    if (where_ != Where::On || empty_ || deleted_)
        fail(QStringLiteral("no current row to update in \"%1\"").arg(table_));
    // An edit with no field written changes nothing and runs no statement.
    if (pending_fields_.empty()) {
        cancel_pending();
        return;
    }
    // One statement per set of columns written, made on first use.
    quint64 mask = 0;
    std::vector<int> cols;
    // The mask holds columns 0-63 only; a written column beyond them is left out of cols, and the
    // size comparison below then refuses the update.
    for (int i = 0; i < columns_.size() && i < 64; ++i) {
        for (const auto& entry : pending_fields_) {
            if (entry.first == i) {
                mask |= quint64(1) << i;
                cols.push_back(i);
                break;
            }
        }
    }
    if (cols.size() != pending_fields_.size())
        fail(QStringLiteral("the table \"%1\" has too many fields to edit").arg(table_));
    // Writing columns 0 and 2 gives mask 5 and a statement setting those two quoted columns, then
    // WHERE rowid = ?.
    auto it = st_->edits.find(mask);
    if (it == st_->edits.end()) {
        QStringList sets;
        for (int c : cols)
            sets.append(quoted(columns_[c]) + QStringLiteral(" = ?"));
        it = st_->edits
                 .emplace(mask, prepared(db_->connection(), QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                                .arg(quoted(table_), sets.join(QLatin1String(", ")))))
                 .first;
    }
    QSqlQuery& q = it->second;
    int k = 0;
    // Values are bound in cols order, which is column order, not the order of the set_field calls;
    // the rowid takes the last placeholder.
    for (int c : cols) {
        for (const auto& [n, v] : pending_fields_)
            if (n == c)
                q.bindValue(k, v);
        ++k;
    }
    q.bindValue(k, rowid_);
    run(q);
    const int changed = q.numRowsAffected();
    q.finish();
    // Pending fields are dropped before the check, so a row found gone still ends the edit.
    cancel_pending();
    // Any count other than one, such as zero after another statement deleted the row, is reported
    // as the row being gone.
    if (changed != 1)
        fail(QStringLiteral("the current row of \"%1\" is gone").arg(table_));
}

void Recordset::remove()
{
    require_table("deleting a row");
    if (where_ != Where::On || empty_ || deleted_)
        fail(QStringLiteral("no current row to delete in \"%1\"").arg(table_));
    cancel_pending();
    QSqlQuery& q = st_->remove;
    q.bindValue(0, rowid_);
    run(q);
    q.finish();
    deleted_ = true; // the next move goes on from this rowid
}

void Recordset::remove_all()
{
    require_table("deleting the rows");
    cancel_pending();
    QSqlQuery q = prepared(db_->connection(), QStringLiteral("DELETE FROM %1").arg(quoted(table_)));
    run(q);
    q.finish();
    // After deleting everything the handle stands past the end, and stand_on finds the table
    // empty, so eof and bof are both true.
    stand_on(std::nullopt, true);
}

// ---------------------------------------------------------------------------
// Database

void Database::set_busy_timeout(int ms)
{
    busy_timeout_ms = ms;
}

int Database::busy_timeout()
{
    return busy_timeout_ms;
}

QString Database::open(const QString& path)
{
    // Any connection this object already holds is closed first, even when the new path then fails
    // its checks.
    close();
    const QFileInfo info(path);
    // Failures here come back as reason texts rather than exceptions; the empty QString at the end
    // means success.
    if (!info.exists())
        return QStringLiteral("the file does not exist");
    if (!info.isFile())
        return QStringLiteral("it is not a file");
    // The engine would take an empty file for an empty database.
    if (info.size() == 0)
        return QStringLiteral("the file is empty, not this program's database");
    if (!info.isReadable())
        return QStringLiteral("the file cannot be read");
    if (!info.isWritable())
        return QStringLiteral("the file is read-only");
    // Writing needs a journal file beside the database.
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("its folder is read-only, so no change could be saved");

    const QString full = info.absoluteFilePath();
    conn_name_ = QStringLiteral("odyx-db-%1").arg(++connection_counter);
    conn_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn_name_);
    if (!conn_.isValid()) {
        close();
        return QStringLiteral("the SQLite driver of Qt is not available");
    }
    // mode=rw: open the existing file only, never create one.
    conn_.setDatabaseName(QUrl::fromLocalFile(full).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    // QSQLITE_OPEN_URI makes the driver read mode=rw from the name; the busy timeout, in
    // milliseconds, lets a locked file be waited for before a query fails.
    conn_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busy_timeout_ms.load()));
    if (!conn_.open()) {
        const QString why = conn_.lastError().text();
        close();
        return QStringLiteral("the database engine reports: ") + why;
    }
    // The engine reads the file lazily; a first query tells whether it is a
    // database at all.
    QString why;
    {
        QSqlQuery q(conn_);
        // A file that is not a database fails here, at the first read, rather than at open.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            why = read_fault(q.lastError());
    }
    if (!why.isEmpty()) {
        close();
        return why;
    }
    // path_ is set only after every check has passed.
    path_ = full;
    return QString();
}

QString Database::check_whole()
{
    QSqlQuery q(conn_);
    q.setForwardOnly(true);
    // quick_check yields a single row "ok" for a sound file and one row per problem otherwise; the
    // problems go to the log with the path, and the caller gets a short reason. An empty QString
    // means sound.
    if (!q.exec(QStringLiteral("PRAGMA quick_check")))
        return read_fault(q.lastError());
    QStringList findings;
    while (q.next())
        findings.append(q.value(0).toString());
    if (q.lastError().isValid())
        return read_fault(q.lastError());
    if (findings != QStringList{QStringLiteral("ok")}) {
        qCWarning(database_log, "%s: %s", qUtf8Printable(path_), qUtf8Printable(findings.join(QLatin1String("; "))));
        return QStringLiteral("the file is damaged");
    }
    return QString();
}

void Database::close()
{
    // Nothing to do when no connection was made, so a second close returns at once.
    if (conn_name_.isEmpty())
        return;
    if (conn_.isOpen())
        conn_.close();
    // The handle copy is dropped before removeDatabase, so Qt finds no object still using the
    // connection.
    conn_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(conn_name_);
    conn_name_.clear();
    path_.clear();
}

bool Database::is_open() const
{
    return conn_.isOpen();
}

std::unique_ptr<Recordset> Database::open_recordset(const QString& table, Recordset::Kind kind)
{
    if (!is_open())
        fail(QStringLiteral("the database is not open"));
    // The Recordset keeps this pointer and reaches the connection through it; its constructor
    // throws db_error when the table is missing.
    return std::unique_ptr<Recordset>(new Recordset(this, table, kind));
}

void Database::begin()
{
    if (!conn_.transaction())
        fail(QStringLiteral("database error: ") + conn_.lastError().text());
}

void Database::commit()
{
    if (!conn_.commit())
        fail(QStringLiteral("database error: ") + conn_.lastError().text());
}

void Database::rollback()
{
    if (!conn_.rollback())
        fail(QStringLiteral("database error: ") + conn_.lastError().text());
}

void Database::abandon_transaction()
{
    // After a full disk or an I/O error the engine may have rolled back on
    // its own, and the rollback then fails: the first fault is what counts.
    if (!conn_.rollback())
        qCWarning(database_log, "The rollback after a failed write failed too: %s",
                  qUtf8Printable(conn_.lastError().text()));
}

Database::~Database()
{
    close();
}
