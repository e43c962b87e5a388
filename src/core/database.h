// The record layer over the SQLite file beside the program: snapshot
// handles (rows read once, in table order, when first asked for; move and
// find) and table handles (live rows in rowid order, add, edit, delete). Find criteria are parsed
// into bound parameters; no SQL is ever built from a value.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QSqlDatabase>

class QSqlError;
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class Database;

class Recordset {
public:
    enum Kind { Table = 1, Snapshot = 4 };

    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    Kind kind() const { return kind_; }
    const QString& table_name() const { return table_; }

    void move_first();
    void move_last();
    void move_next();
    void move_previous();
    bool eof() const;
    bool bof() const;
    int record_count() const;

    // Snapshots only. Criteria forms: "age=65", "rateid = 3",
    // "PartAge=65and BeneAge=60" (field=whole number, joined by "and").
    void find_first(const QString& criteria);
    bool no_match() const { return no_match_; }

    // Value of a field of the current row; names match without regard to case.
    // Throws db_error for an unknown field or when there is no current row.
    QVariant field(const QString& name) const;
    bool has_field(const QString& name) const;

    // Every row of the table, in table order, with the named fields (names
    // match without regard to case), read with one query; the current row
    // stays where it is. Throws db_error for an unknown field.
    std::vector<std::vector<QVariant>> all_rows(const QStringList& fields) const;

    // Tables only. add_new / edit, then set_field calls, then update.
    void add_new();
    void edit();
    void set_field(const QString& name, const QVariant& value);
    void update();
    void remove(); // Delete: removes the current row
    // Removes every row at once; the handle is then at EOF and BOF.
    void remove_all();

private:
    friend class Database;
    struct Statements;
    Recordset(Database* db, QString table, Kind kind);
    void load_snapshot() const;
    // Snapshots read their rows on first use, so that opening a handle
    // costs only the check of its table and fields.
    void ensure_loaded() const
    {
        if (!loaded_)
            load_snapshot();
    }
    void prepare_table();
    // The index of a field; a field the table lacks is a db_error.
    int existing_column(const QString& name) const;
    int column_index(const QString& name) const;
    std::vector<std::pair<int, double>> parse_criteria(const QString& criteria) const;
    void require_table(const char* operation) const;
    void cancel_pending();
    // Table handles: positioning on the stored rows.
    std::optional<qint64> step_rowid(int which, qint64 from) const;
    bool table_is_empty() const;
    void stand_on(std::optional<qint64> rowid, bool at_end);

    Database* db_;
    QString table_;
    Kind kind_;
    QStringList columns_;
    // Snapshot rows, read once in table order.
    mutable std::vector<std::vector<QVariant>> rows_;
    mutable bool loaded_ = false;
    long pos_ = 0; // snapshot: -1 = BOF, size = EOF
    // Table handles: the current row by rowid. A deleted current row keeps
    // its rowid so that the next move goes on from where it stood.
    enum class Where { Before, On, After } where_ = Where::Before;
    qint64 rowid_ = 0;
    bool deleted_ = false;
    bool empty_ = false; // no row when last positioned: BOF and EOF both true
    bool no_match_ = false;
    enum class Pending { None, Add, Edit } pending_ = Pending::None;
    std::vector<std::pair<int, QVariant>> pending_fields_; // column index, value
    std::unique_ptr<Statements> st_;
};

class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file read-write (a missing file is never created);
    // returns an empty text on success, else what went wrong (a phrase such
    // as "the file does not exist", without the path).
    QString open(const QString& path);
    // How long a connection opened from now on (the program's own, and the
    // reports' reads) waits for a file that another program holds locked
    // before it reports the file in use (milliseconds).
    static constexpr int default_busy_timeout_ms = 5000;
    static void set_busy_timeout(int ms);
    static int busy_timeout();
    void close();
    bool is_open() const;
    const QString& path() const { return path_; }
    QSqlDatabase& connection() { return conn_; }

    // Opens a handle on a table; throws db_error when the table is missing
    // (the text reads: the table "name" is missing).
    std::unique_ptr<Recordset> open_recordset(const QString& table, Recordset::Kind kind);

    // Runs the engine's quick integrity check over the whole file. Returns
    // an empty text when the file is whole, else what is wrong ("the file
    // is damaged").
    QString check_whole();

    // One transaction around many writes (a whole schedule).
    void begin();
    void commit();
    void rollback();
    // Ends a transaction whose write failed: rolls back, and logs a rollback
    // that fails in turn rather than raise it in place of the first fault.
    void abandon_transaction();

    ~Database();

private:
    QSqlDatabase conn_;
    QString path_;
    QString conn_name_;
};

class db_error : public std::runtime_error {
public:
    explicit db_error(const std::string& what) : std::runtime_error(what) {}
};

// Whether the engine was refused the file because another program holds it.
bool in_use_fault(const QSqlError& error);

// What the engine's refusal to read a file means, in plain words: "the file
// is in use by another program", "the file is damaged", else "the file is
// not a readable database (...)" with the engine's words.
QString read_fault(const QSqlError& error);
