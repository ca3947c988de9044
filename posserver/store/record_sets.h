// The two database tables the server writes, through ODBC data sources:
//
//   "Quorvane", table "Incoming Data": one row per handled datagram (all NULL when invalid)
//   "Mapping",  table "VEHICLE": one row, the last valid position of any vehicle
//
// Table and column names are quoted by the driver and every value is a bound parameter. The
// connection string names only the data source and is never logged. On PostgreSQL each session
// gets a statement time limit (kStatementLimitMs), so a lock held by someone else cannot hold
// the server for longer; SQLite's data sources wait at most their busy "Timeout".
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QSqlQuery;

struct IncomingRow {
    std::string data;  // the whole datagram text
    QDateTime date;    // the server's current date and time
    uint8_t state = 0;
    int32_t velocity = 0;
    double longitude = 0;
    double latitude = 0;
    std::string time;
    std::string vehicleId;
};

struct CurrentRow {
    double longitude = 0;
    double velocity = 0;
    QDateTime date;
    double state = 0;      // 1.0 when the state is not 0
    double vehicleId = 0;  // the vehicle id read as a decimal integer
    std::string time;
    double latitude = 0;
};

// What a failed statement met, told by the error's SQLSTATE (and for SQLite, whose driver gives
// the general "S1000" for everything, by SQLite's own code, the native one).
enum class DbFailure {
    kNone,
    // The database is away: it cannot be reached, the connection broke, a time limit passed
    // (the statement limit, a lock's, the driver's), the server is shutting down; or, on SQLite,
    // the file is busy or locked. SQLSTATE class 08, 57014, 57P01 to 57P05, 55P03, 40003, HYT00,
    // HYT01; SQLite's busy (5) and locked (6).
    kAway,
    // A conflict the database asks to be tried again: a serialization failure (40001) or a
    // deadlock (40P01).
    kRetry,
    // Anything else: the statement was refused, for the values of its rows (a constraint, a
    // trigger's exception, a site's own rule) or for the table (a permission taken away, a table
    // renamed). Which of the two, and whether the connection still answers at all, only the
    // connection and the rows around it tell (posserver/store/row_store.h).
    kRefused,
};
// `state` is the SQLSTATE ("" when the driver gave none), `native` the driver's native code.
DbFailure ClassifyFailure(const std::string& state, const QString& native, bool sqlite);

// One table of one data source. Open() connects and checks that the table can be read.
class OdbcTable {
  public:
    // Longest a statement may run on PostgreSQL, in milliseconds.
    static constexpr int kStatementLimitMs = 5000;
    // Longest a connection attempt may take, in seconds.
    static constexpr int kLoginTimeoutS = 5;
    // For a database server reached over TCP (psqlODBC hands "pqopt" to libpq; other drivers
    // pass over it): a connection whose data stays unacknowledged for 10 s (a network cut) or
    // that is idle and answers no keep-alive for about 25 s fails, and is made again like one
    // the server closed. A server that is paused still acknowledges: see row_store.h.
    static constexpr char kTcpAttributes[] =
        ";pqopt={tcp_user_timeout=10000 keepalives_idle=10 keepalives_interval=5 "
        "keepalives_count=3}";

    // `attributes` are added to the connection string after the data source's name
    // (";Name=value..."), for the driver: they override the data source's own.
    OdbcTable(QString dataSource, QString table, QString attributes = {});
    virtual ~OdbcTable();
    OdbcTable(const OdbcTable&) = delete;
    OdbcTable& operator=(const OdbcTable&) = delete;

    bool Open();
    void Close();
    bool IsOpen() const { return open_; }
    // True when the connection still answers a trivial statement (false when it is closed, or
    // the server ended the session or went away).
    bool Alive();
    // The driver's text for the last failed open or statement ("" after a success); it names
    // neither the connection string nor a password.
    const std::string& LastError() const { return lastError_; }
    // What the last failed statement or commit met (kNone after a success).
    DbFailure LastFailure() const { return lastFailure_; }
    const QString& DataSource() const { return dataSource_; }
    const QString& Table() const { return table_; }

    // A transaction on the table's connection (the driver's autocommit off until Commit or
    // Rollback): the rows added meanwhile reach the disk together, with one sync.
    bool Begin();
    bool Commit();
    void Rollback();

  protected:
    QString Connection() const { return connection_; }
    QString QuotedTable() const;
    QString Quoted(const QString& column) const;
    // Keeps the error of `q` and drops the prepared statements (false), or forgets the last
    // error (true); gives `ok`. A statement that failed is prepared again at its next use, so a
    // table changed meanwhile never leaves a plan that no longer fits it (`q` may be gone).
    bool Noted(bool ok, const QSqlQuery& q);
    // `q`, prepared on the connection with `sql` unless it already is; null when the prepare
    // failed.
    QSqlQuery* Prepared(std::unique_ptr<QSqlQuery>& q, const QString& sql);
    // Statements prepared on the connection and kept, dropped before it closes.
    virtual void DropStatements() {}

  private:
    QString dataSource_;
    QString table_;
    QString attributes_;
    QString connection_;  // name of the Qt connection, unique per object
    bool open_ = false;
    bool sqlite_ = false;  // the data source is SQLite, whose driver gives SQLite's own codes
    std::string lastError_;
    DbFailure lastFailure_ = DbFailure::kNone;
};

// "Incoming Data" of "Quorvane".
class CUDPRecSet : public OdbcTable {
  public:
    // Most rows one INSERT statement carries (8 parameters a row).
    static constexpr size_t kMaxRowsPerStatement = 128;

    // What a failed statement undoes inside a transaction.
    enum class FailedStatement {
        kTransaction,  // the data source's own setting (the shipped PostgreSQL ones: all of it)
        kStatement,    // that statement only, so the rows around it can still be committed:
                       // PostgreSQL's driver then wraps every statement in a savepoint of its
                       // own (SQLite undoes only the statement anyway)
    };
    explicit CUDPRecSet(FailedStatement undo = FailedStatement::kTransaction);
    ~CUDPRecSet();
    bool CanAppend() const { return IsOpen(); }
    // Adds `rows` in their order; an empty one adds a row of NULLs. True when all were stored
    // (inside a transaction: once it commits); on a failure the rows after the failed statement
    // are not tried. The rows go in as few statements as the powers of two allow (100 rows: 64,
    // 32 and 4 in three statements), each a message to the server and back, so a batch costs a
    // few round trips rather than one a row; rows of one statement are stored or refused
    // together. Each statement is prepared with its first use and kept (at most one per power of
    // two up to kMaxRowsPerStatement).
    bool AddRows(std::span<const std::optional<IncomingRow>> rows);

  private:
    void DropStatements() override;
    // The INSERT of `count` rows (a power of two), prepared at its first use; null when the
    // prepare failed.
    QSqlQuery* Insert(size_t count);
    std::vector<std::unique_ptr<QSqlQuery>> inserts_;  // [i]: the INSERT of 2^i rows
};

// "VEHICLE" of "Mapping". The statements of every datagram (the count, the search for the
// current-location row, its count of equal rows and the update) are prepared once per connection
// and kept.
class CCurrLoc : public OdbcTable {
  public:
    CCurrLoc();
    ~CCurrLoc();
    bool IsEmpty(bool& empty);
    bool AddRow(const CurrentRow& row);
    // Overwrites the current-location row: the table keeps one row, but when others added
    // more, the row overwritten is the first in this order, which both databases keep the same
    // whatever order they store rows in: a row without a "DATE" (a row made for the server to
    // fill), else the newest "DATE"; ties go by the other columns. The row written then has the
    // newest date and stays the one overwritten; other rows are left alone. The row is found
    // again by its values, numbers within a billionth and "DATE" within a millisecond, as the
    // driver reads a time back at millisecond precision.
    bool UpdateRow(const CurrentRow& row);

  private:
    void DropStatements() override;
    QString Columns() const;

    std::unique_ptr<QSqlQuery> count_;  // SELECT COUNT(*)
    std::unique_ptr<QSqlQuery> first_;  // the rows in the order that puts the current one first
    // The row is found again by a condition whose form depends on which of its columns are NULL
    // and of what type the others read back: the statements of the last form are kept.
    QString match_;
    std::unique_ptr<QSqlQuery> countSame_;  // SELECT COUNT(*) ... WHERE match_
    std::unique_ptr<QSqlQuery> update_;     // UPDATE ... WHERE match_
};
