/*
 * Writes rows to two ODBC tables through Qt SQL. OdbcTable gives each object its own named Qt
 * connection: Open registers or reuses it, connects and probes the table, Close drops the
 * subclass's statements and closes it, and the destructor removes the name. CUDPRecSet appends
 * rows with an insert it prepares once and keeps until Close. CCurrLoc builds its statements on
 * each call, and its UpdateRow rewrites the first row by matching every value of that row. Row
 * calls return false until Open succeeds, and most calls store or clear the driver's error text
 * through Noted.
 */
#include "posserver/record_sets.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// The process-wide count makes each object's name differ even for the same data source, so two
// tables never share a Qt connection. It is atomic so objects made on different threads still get
// distinct numbers.
QString UniqueConnectionName(const QString& dataSource) {
    static std::atomic<int> counter{0};
    return QStringLiteral("fleetor-%1-%2").arg(dataSource).arg(++counter);
}

// Latin-1 maps each byte to exactly one character, so any byte string converts without failure.
QVariant Text(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// A NULL of the column's type, so the driver binds it with the right SQL type.
template <class T>
QVariant Null() {
    return QVariant(QMetaType::fromType<T>());
}

// Zero affected rows counts as failure, while a driver that cannot tell reports -1, which counts
// as success.
bool Executed(QSqlQuery& q) {
    return q.exec() && q.numRowsAffected() != 0;
}

// The driver's text on one line (drivers join their messages with line breaks).
std::string ErrorText(const QSqlError& e) {
    const QString text = e.text().simplified();
    return (text.isEmpty() ? QStringLiteral("unknown error") : text).toStdString();
}

}  // namespace

// connection_ is built from the member, not from the moved-from parameter, which relies on
// dataSource_ being declared before connection_.
OdbcTable::OdbcTable(QString dataSource, QString table)
    : dataSource_(std::move(dataSource)),
      table_(std::move(table)),
      connection_(UniqueConnectionName(dataSource_)) {}

// Closing first drops the statements and the link before the name leaves Qt's registry.
OdbcTable::~OdbcTable() {
    Close();
    QSqlDatabase::removeDatabase(connection_);
}

bool OdbcTable::Open() {
    if (open_) return true;
    {
        // Close keeps the name registered, so a reopen reuses the same connection instead of
        // adding a second one under that name.
        QSqlDatabase db = QSqlDatabase::contains(connection_)
                              ? QSqlDatabase::database(connection_, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connection_);
        // The driver connects with "DSN=<name>".
        db.setDatabaseName(dataSource_);
        // A server that does not answer must not hold the server for long.
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kLoginTimeoutS));
        if (!db.isOpen() && !db.open()) {
            lastError_ = ErrorText(db.lastError());
            return false;
        }
        QSqlQuery probe(db);
        // This step runs only on PostgreSQL, where the setting bounds every later statement of the
        // session. A failure closes the connection, so the next Open starts from a closed one.
        if (db.driver()->dbmsType() == QSqlDriver::PostgreSQL &&
            !probe.exec(QStringLiteral("SET statement_timeout = %1").arg(kStatementLimitMs))) {
            lastError_ = ErrorText(probe.lastError());
            db.close();
            return false;
        }
        // The always-false condition returns no rows but still fails when the table is missing or
        // cannot be read.
        if (!probe.exec(QStringLiteral("SELECT * FROM ") + QuotedTable() +
                        QStringLiteral(" WHERE 1 = 0"))) {
            lastError_ = ErrorText(probe.lastError());
            // The query is finished before the close so that no result set stays active on the
            // connection.
            probe.finish();
            db.close();
            return false;
        }
    }
    lastError_.clear();
    open_ = true;
    return true;
}

void OdbcTable::Close() {
    DropStatements();
    if (QSqlDatabase::contains(connection_)) QSqlDatabase::database(connection_, false).close();
    open_ = false;
}

bool OdbcTable::Alive() {
    if (!open_) return false;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    return q.exec(QStringLiteral("SELECT 1")) && q.next();
}

// Returns ok unchanged so that calls can be wrapped in it. On false it stores the query's error
// text, which becomes "unknown error" when the failure came from something the driver did not
// report, such as a query that returned no row.
bool OdbcTable::Noted(bool ok, const QSqlQuery& q) {
    if (ok)
        lastError_.clear();
    else
        lastError_ = ErrorText(q.lastError());
    return ok;
}

bool OdbcTable::Begin() {
    return open_ && QSqlDatabase::database(connection_, false).transaction();
}

bool OdbcTable::Commit() {
    if (!open_) return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.commit()) return true;
    lastError_ = ErrorText(db.lastError());
    return false;
}

void OdbcTable::Rollback() {
    if (open_) QSqlDatabase::database(connection_, false).rollback();
}

QString OdbcTable::QuotedTable() const {
    return Quoted(table_);
}

// The driver does the quoting, so names that contain spaces still work in SQL text. The connection
// must already be registered, which Open does before anything is quoted.
QString OdbcTable::Quoted(const QString& name) const {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    return db.driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

CUDPRecSet::CUDPRecSet() : OdbcTable(QStringLiteral("Quorvane"), QStringLiteral("Incoming Data")) {}

// The prepared statement goes before the connection it was prepared on.
CUDPRecSet::~CUDPRecSet() = default;

// Close calls this, and the next AddRow then prepares the insert again on the reopened connection.
void CUDPRecSet::DropStatements() {
    insert_.reset();
}

// A failed prepare leaves insert_ empty, so each later call tries to prepare again. Values are
// bound by position, and latitude goes to the column spelled "Lattitude".
bool CUDPRecSet::AddRow(const IncomingRow* row) {
    if (!IsOpen()) return false;
    if (!insert_) {
        auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(Connection(), false));
        if (!q->prepare(QStringLiteral("INSERT INTO ") + QuotedTable() + QStringLiteral(" (") +
                        Quoted(QStringLiteral("Data")) + QStringLiteral(", ") +
                        Quoted(QStringLiteral("Date")) + QStringLiteral(", ") +
                        Quoted(QStringLiteral("State")) + QStringLiteral(", ") +
                        Quoted(QStringLiteral("Velocity")) + QStringLiteral(", ") +
                        Quoted(QStringLiteral("Longitude")) + QStringLiteral(", ") +
                        Quoted(QStringLiteral("Lattitude")) + QStringLiteral(", ") +
                        Quoted(QStringLiteral("Time")) + QStringLiteral(", ") +
                        Quoted(QStringLiteral("VehicleID")) +
                        QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
            return Noted(false, *q);
        insert_ = std::move(q);
    }
    QSqlQuery& q = *insert_;
    if (row) {
        q.bindValue(0, Text(row->data));
        q.bindValue(1, row->date);
        q.bindValue(2, int{row->state});
        q.bindValue(3, row->velocity);
        q.bindValue(4, row->longitude);
        q.bindValue(5, row->latitude);
        q.bindValue(6, Text(row->time));
        q.bindValue(7, Text(row->vehicleId));
    } else {
        q.bindValue(0, Null<QString>());
        q.bindValue(1, Null<QDateTime>());
        q.bindValue(2, Null<int>());
        q.bindValue(3, Null<int>());
        q.bindValue(4, Null<double>());
        q.bindValue(5, Null<double>());
        q.bindValue(6, Null<QString>());
        q.bindValue(7, Null<QString>());
    }
    return Noted(Executed(q), q);
}

CCurrLoc::CCurrLoc() : OdbcTable(QStringLiteral("Mapping"), QStringLiteral("VEHICLE")) {}

// On failure it returns false and leaves empty as it was; only a true result means empty holds the
// answer.
bool CCurrLoc::IsEmpty(bool& empty) {
    if (!IsOpen()) return false;
    QSqlQuery q(QSqlDatabase::database(Connection(), false));
    if (!Noted(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QuotedTable()) && q.next(), q))
        return false;
    empty = q.value(0).toLongLong() == 0;
    return true;
}

namespace {

// Values are bound by position in kCurrentColumns order. UpdateRow calls this before it binds the
// match values, because the SET placeholders come before those of the WHERE clause.
void BindCurrent(QSqlQuery& q, const CurrentRow& row) {
    q.addBindValue(row.longitude);
    q.addBindValue(row.velocity);
    q.addBindValue(row.date);
    q.addBindValue(row.state);
    q.addBindValue(row.vehicleId);
    q.addBindValue(Text(row.time));
    q.addBindValue(row.latitude);
}

// Only these types get a tolerance in UpdateRow, so a number that a driver returns as text is
// compared exactly.
bool IsNumber(const QVariant& v) {
    const int type = v.metaType().id();
    return type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
           type == QMetaType::LongLong;
}

const char* const kCurrentColumns[] = {"LONGITUDE",  "VELOCITY", "DATE",     "STATE",
                                       "VEHICLE_ID", "TIME",     "LATTITUDE"};

}  // namespace

// The statement is prepared again on every call. UpdateRow also calls this inside its own
// transaction on the same connection.
bool CCurrLoc::AddRow(const CurrentRow& row) {
    if (!IsOpen()) return false;
    QString columns;
    for (const char* c : kCurrentColumns) {
        if (!columns.isEmpty()) columns += QStringLiteral(", ");
        columns += Quoted(QString::fromLatin1(c));
    }
    QSqlQuery q(QSqlDatabase::database(Connection(), false));
    q.prepare(QStringLiteral("INSERT INTO ") + QuotedTable() + QStringLiteral(" (") + columns +
              QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)"));
    BindCurrent(q, row);
    return Noted(Executed(q), q);
}

// Reads the first row in a fixed order and builds a WHERE clause that matches that row's values.
// It counts the matches, then either updates the single match or replaces all identical ones. An
// empty table gives false with lastError_ cleared.
bool CCurrLoc::UpdateRow(const CurrentRow& row) {
    if (!IsOpen()) return false;
    QSqlDatabase db = QSqlDatabase::database(Connection(), false);
    QString columns;
    for (const char* c : kCurrentColumns) {
        if (!columns.isEmpty()) columns += QStringLiteral(", ");
        columns += Quoted(QString::fromLatin1(c));
    }
    // The order that picks the row, the same on every database: NULLs first in each column
    // (PostgreSQL and SQLite put them at opposite ends by themselves), then the newest "DATE",
    // then the other columns. PostgreSQL moves an updated row behind the others, so the order
    // the rows are stored in says nothing.
    const auto nullsFirst = [this](const char* c, const char* direction) {
        const QString column = Quoted(QString::fromLatin1(c));
        return QStringLiteral("CASE WHEN ") + column +
               QStringLiteral(" IS NULL THEN 0 ELSE 1 END, ") + column + QLatin1String(direction);
    };
    // For DATE this gives CASE WHEN DATE IS NULL THEN 0 ELSE 1 END, DATE DESC, and then the same
    // pair for each other column in ascending order. The 0 of a NULL sorts before the 1.
    QString order = nullsFirst("DATE", " DESC");
    for (const char* c : kCurrentColumns) {
        if (QLatin1String(c) != QLatin1String("DATE"))
            order += QStringLiteral(", ") + nullsFirst(c, "");
    }
    std::vector<QVariant> first;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!Noted(q.exec(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                          QuotedTable() + QStringLiteral(" ORDER BY ") + order),
                   q) ||
            !q.next())
            return false;
        for (size_t i = 0; i < std::size(kCurrentColumns); ++i)
            first.push_back(q.value(static_cast<int>(i)));
    }
    // A driver may pass numbers as text with fewer digits than a double holds, so a number
    // read back need not equal the stored one exactly: numbers match within a billionth. A
    // time comes back at millisecond precision (PostgreSQL keeps microseconds, a SQLite text
    // may hold more digits or none), so "DATE" matches within a millisecond either side.
    QString match;
    // Suppose the first row has LONGITUDE -123.5, VELOCITY NULL and a time in DATE; with quotes
    // left out, the clause then begins ABS(LONGITUDE - ?) <= ? AND VELOCITY IS NULL AND DATE
    // BETWEEN ? AND ?. A NULL adds no placeholder.
    for (size_t i = 0; i < std::size(kCurrentColumns); ++i) {
        const QString column = Quoted(QString::fromLatin1(kCurrentColumns[i]));
        if (!match.isEmpty()) match += QStringLiteral(" AND ");
        if (first[i].isNull())
            match += column + QStringLiteral(" IS NULL");
        else if (IsNumber(first[i]))
            match += QStringLiteral("ABS(") + column + QStringLiteral(" - ?) <= ?");
        else if (first[i].metaType().id() == QMetaType::QDateTime)
            match += column + QStringLiteral(" BETWEEN ? AND ?");
        else
            match += column + QStringLiteral(" = ?");
    }
    // Binds in the same order as match: nothing for a NULL, the two ends of the window for a time,
    // and the value followed by its tolerance for a number. The tolerance is 1e-9 times the
    // value's size, but at least 1e-9, so -123.5 gets 1.235e-7 and 0.2 gets 1e-9.
    const auto bindMatch = [&first](QSqlQuery& q) {
        for (const QVariant& v : first) {
            if (v.isNull()) continue;
            if (v.metaType().id() == QMetaType::QDateTime) {
                const QDateTime t = v.toDateTime();
                q.addBindValue(t.addMSecs(-1));
                q.addBindValue(t.addMSecs(1));
                continue;
            }
            q.addBindValue(v);
            if (IsNumber(v)) q.addBindValue(1e-9 * std::max(1.0, std::fabs(v.toDouble())));
        }
    };
    QSqlQuery count(db);
    count.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + QuotedTable() +
                  QStringLiteral(" WHERE ") + match);
    bindMatch(count);
    if (!Noted(count.exec(), count) || !count.next()) return false;
    const qlonglong same = count.value(0).toLongLong();
    // The count's result is released before the next statement runs on this connection.
    count.finish();
    // A single match is updated in place. The SET values bind first, then the match values, and
    // exactly one row must change.
    if (same == 1) {
        QString assignments;
        for (const char* c : kCurrentColumns) {
            if (!assignments.isEmpty()) assignments += QStringLiteral(", ");
            assignments += Quoted(QString::fromLatin1(c)) + QStringLiteral(" = ?");
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE ") + QuotedTable() + QStringLiteral(" SET ") +
                  assignments + QStringLiteral(" WHERE ") + match);
        BindCurrent(q, row);
        bindMatch(q);
        return Noted(q.exec(), q) && q.numRowsAffected() == 1;
    }
    // Rows equal to the first one in every column cannot be told apart: together they are
    // replaced by the new row and one copy fewer of the old one, all or nothing.
    if (same < 1 || !db.transaction()) return false;
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM ") + QuotedTable() + QStringLiteral(" WHERE ") +
                   match);
    bindMatch(remove);
    // The delete must remove exactly the counted rows. Then the new row goes in, followed by same
    // - 1 copies of the old row bound from the values read back. With same = 3, three rows are
    // deleted and one new and two old rows are inserted, so the table keeps three rows.
    bool ok = Noted(remove.exec(), remove) && remove.numRowsAffected() == same && AddRow(row);
    const QString insert = QStringLiteral("INSERT INTO ") + QuotedTable() + QStringLiteral(" (") +
                           columns + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (qlonglong copy = 1; ok && copy < same; ++copy) {
        QSqlQuery q(db);
        q.prepare(insert);
        for (const QVariant& v : first) q.addBindValue(v);
        ok = Noted(Executed(q), q);
    }
    // Any failed step rolls back, which brings the deleted rows back.
    if (ok) return db.commit();
    db.rollback();
    return false;
}
