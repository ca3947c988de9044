#include "posserver/store/record_sets.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

// unixODBC's own header, for the SQLSTATE of an error, which Qt's driver does not pass on.
#include <sql.h>

namespace {

QString UniqueConnectionName(const QString& dataSource) {
    static std::atomic<int> counter{0};
    return QStringLiteral("fleetor-%1-%2").arg(dataSource).arg(++counter);
}

QVariant Text(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// A NULL of the column's type, so the driver binds it with the right SQL type.
template <class T>
QVariant Null() {
    return QVariant(QMetaType::fromType<T>());
}

bool Executed(QSqlQuery& q) {
    return q.exec() && q.numRowsAffected() != 0;
}

// The ODBC handle behind a Qt handle (a statement's or a connection's), or null.
SQLHANDLE OdbcHandle(const QVariant& handle) {
    if (!handle.isValid() || handle.metaType().sizeOf() != sizeof(SQLHANDLE)) return nullptr;
    return *static_cast<const SQLHANDLE*>(handle.constData());
}

// The SQLSTATE of the first diagnostic of `handle`, "" when there is none.
std::string SqlState(SQLSMALLINT type, SQLHANDLE handle) {
    if (!handle) return {};
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[8];
    SQLSMALLINT length = 0;
    const SQLRETURN r =
        SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO) return {};
    return reinterpret_cast<const char*>(state);
}

// The driver's text on one line (drivers join their messages with line breaks).
std::string ErrorText(const QSqlError& e) {
    const QString text = e.text().simplified();
    return (text.isEmpty() ? QStringLiteral("unknown error") : text).toStdString();
}

}  // namespace

DbFailure ClassifyFailure(const std::string& state, const QString& native, bool sqlite) {
    const auto is = [&state](std::string_view s) { return state == s; };
    const auto inClass = [&state](std::string_view c) {
        return state.size() == 5 && state.compare(0, c.size(), c) == 0;
    };
    if (inClass("08") || inClass("57P") || is("57014") || is("55P03") || is("40003") ||
        is("HYT00") || is("HYT01"))
        return DbFailure::kAway;
    if (is("40001") || is("40P01")) return DbFailure::kRetry;
    if (sqlite) {
        const int code = native.toInt() & 0xFF;  // an extended code carries the primary one low
        if (code == 5 || code == 6) return DbFailure::kAway;
    }
    return DbFailure::kRefused;
}

OdbcTable::OdbcTable(QString dataSource, QString table, QString attributes)
    : dataSource_(std::move(dataSource)),
      table_(std::move(table)),
      attributes_(std::move(attributes)),
      connection_(UniqueConnectionName(dataSource_)) {}

OdbcTable::~OdbcTable() {
    Close();
    QSqlDatabase::removeDatabase(connection_);
}

bool OdbcTable::Open() {
    if (open_) return true;
    {
        QSqlDatabase db = QSqlDatabase::contains(connection_)
                              ? QSqlDatabase::database(connection_, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connection_);
        // The driver connects with "DSN=<name>" and the attributes after it.
        db.setDatabaseName(dataSource_ + attributes_ + QLatin1String(kTcpAttributes));
        // A server that does not answer must not hold the server for long.
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kLoginTimeoutS));
        if (!db.isOpen() && !db.open()) {
            lastError_ = ErrorText(db.lastError());
            return false;
        }
        {
            SQLCHAR name[32] = {};
            SQLSMALLINT length = 0;
            const SQLHANDLE dbc = OdbcHandle(db.driver()->handle());
            sqlite_ = dbc &&
                      SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &length) == SQL_SUCCESS &&
                      QLatin1String(reinterpret_cast<const char*>(name)) == QLatin1String("SQLite");
        }
        QSqlQuery probe(db);
        if (db.driver()->dbmsType() == QSqlDriver::PostgreSQL &&
            !probe.exec(QStringLiteral("SET statement_timeout = %1").arg(kStatementLimitMs))) {
            lastError_ = ErrorText(probe.lastError());
            db.close();
            return false;
        }
        if (!probe.exec(QStringLiteral("SELECT * FROM ") + QuotedTable() +
                        QStringLiteral(" WHERE 1 = 0"))) {
            lastError_ = ErrorText(probe.lastError());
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

bool OdbcTable::Noted(bool ok, const QSqlQuery& q) {
    if (ok) {
        lastError_.clear();
        lastFailure_ = DbFailure::kNone;
        return true;
    }
    lastError_ = ErrorText(q.lastError());
    lastFailure_ = ClassifyFailure(
        SqlState(SQL_HANDLE_STMT, q.result() ? OdbcHandle(q.result()->handle()) : nullptr),
        q.lastError().nativeErrorCode(), sqlite_);
    DropStatements();
    return false;
}

QSqlQuery* OdbcTable::Prepared(std::unique_ptr<QSqlQuery>& q, const QString& sql) {
    if (q) return q.get();
    auto made = std::make_unique<QSqlQuery>(QSqlDatabase::database(connection_, false));
    made->setForwardOnly(true);
    if (!made->prepare(sql)) {
        Noted(false, *made);
        return nullptr;
    }
    q = std::move(made);
    return q.get();
}

bool OdbcTable::Begin() {
    return open_ && QSqlDatabase::database(connection_, false).transaction();
}

bool OdbcTable::Commit() {
    if (!open_) return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.commit()) return true;
    lastError_ = ErrorText(db.lastError());
    // A rule checked at the commit (a deferred constraint) refuses the rows as a statement does.
    lastFailure_ = ClassifyFailure(SqlState(SQL_HANDLE_DBC, OdbcHandle(db.driver()->handle())),
                                   db.lastError().nativeErrorCode(), sqlite_);
    return false;
}

void OdbcTable::Rollback() {
    if (open_) QSqlDatabase::database(connection_, false).rollback();
}

QString OdbcTable::QuotedTable() const {
    return Quoted(table_);
}

QString OdbcTable::Quoted(const QString& name) const {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    return db.driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

// psqlODBC's "Protocol=7.4-2": roll back the failed statement only; other drivers pass over an
// attribute they do not know.
CUDPRecSet::CUDPRecSet(FailedStatement undo)
    : OdbcTable(
          QStringLiteral("Quorvane"), QStringLiteral("Incoming Data"),
          undo == FailedStatement::kStatement ? QStringLiteral(";Protocol=7.4-2") : QString()) {}

// The prepared statements go before the connection they were prepared on.
CUDPRecSet::~CUDPRecSet() = default;

void CUDPRecSet::DropStatements() {
    inserts_.clear();
}

QSqlQuery* CUDPRecSet::Insert(size_t count) {
    const auto power = static_cast<size_t>(std::countr_zero(count));
    if (inserts_.size() <= power) inserts_.resize(power + 1);
    std::unique_ptr<QSqlQuery>& insert = inserts_[power];
    if (insert) return insert.get();
    QString sql = QStringLiteral("INSERT INTO ") + QuotedTable() + QStringLiteral(" (");
    bool firstColumn = true;
    for (const char* c :
         {"Data", "Date", "State", "Velocity", "Longitude", "Lattitude", "Time", "VehicleID"}) {
        if (!firstColumn) sql += QStringLiteral(", ");
        firstColumn = false;
        sql += Quoted(QString::fromLatin1(c));
    }
    sql += QStringLiteral(") VALUES ");
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) sql += QStringLiteral(", ");
        sql += QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
    }
    return Prepared(insert, sql);
}

bool CUDPRecSet::AddRows(std::span<const std::optional<IncomingRow>> rows) {
    if (!IsOpen()) return false;
    while (!rows.empty()) {
        const size_t count = std::bit_floor(std::min(rows.size(), kMaxRowsPerStatement));
        QSqlQuery* q = Insert(count);
        if (!q) return false;
        int at = 0;
        for (const std::optional<IncomingRow>& row : rows.first(count)) {
            if (row) {
                q->bindValue(at++, Text(row->data));
                q->bindValue(at++, row->date);
                q->bindValue(at++, int{row->state});
                q->bindValue(at++, row->velocity);
                q->bindValue(at++, row->longitude);
                q->bindValue(at++, row->latitude);
                q->bindValue(at++, Text(row->time));
                q->bindValue(at++, Text(row->vehicleId));
            } else {
                q->bindValue(at++, Null<QString>());
                q->bindValue(at++, Null<QDateTime>());
                q->bindValue(at++, Null<int>());
                q->bindValue(at++, Null<int>());
                q->bindValue(at++, Null<double>());
                q->bindValue(at++, Null<double>());
                q->bindValue(at++, Null<QString>());
                q->bindValue(at++, Null<QString>());
            }
        }
        if (!Noted(q->exec() && q->numRowsAffected() == static_cast<int>(count), *q)) return false;
        rows = rows.subspan(count);
    }
    return true;
}

CCurrLoc::CCurrLoc() : OdbcTable(QStringLiteral("Mapping"), QStringLiteral("VEHICLE")) {}

// The prepared statements go before the connection they were prepared on.
CCurrLoc::~CCurrLoc() = default;

void CCurrLoc::DropStatements() {
    count_.reset();
    first_.reset();
    match_.clear();
    countSame_.reset();
    update_.reset();
}

bool CCurrLoc::IsEmpty(bool& empty) {
    if (!IsOpen()) return false;
    QSqlQuery* q = Prepared(count_, QStringLiteral("SELECT COUNT(*) FROM ") + QuotedTable());
    if (!q || !Noted(q->exec() && q->next(), *q)) return false;
    empty = q->value(0).toLongLong() == 0;
    q->finish();
    return true;
}

namespace {

// Binds the row's columns from parameter `at` on; gives the parameter after them.
int BindCurrent(QSqlQuery& q, int at, const CurrentRow& row) {
    q.bindValue(at++, row.longitude);
    q.bindValue(at++, row.velocity);
    q.bindValue(at++, row.date);
    q.bindValue(at++, row.state);
    q.bindValue(at++, row.vehicleId);
    q.bindValue(at++, Text(row.time));
    q.bindValue(at++, row.latitude);
    return at;
}

bool IsNumber(const QVariant& v) {
    const int type = v.metaType().id();
    return type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
           type == QMetaType::LongLong;
}

const char* const kCurrentColumns[] = {"LONGITUDE",  "VELOCITY", "DATE",     "STATE",
                                       "VEHICLE_ID", "TIME",     "LATTITUDE"};

}  // namespace

QString CCurrLoc::Columns() const {
    QString columns;
    for (const char* c : kCurrentColumns) {
        if (!columns.isEmpty()) columns += QStringLiteral(", ");
        columns += Quoted(QString::fromLatin1(c));
    }
    return columns;
}

bool CCurrLoc::AddRow(const CurrentRow& row) {
    if (!IsOpen()) return false;
    QSqlQuery q(QSqlDatabase::database(Connection(), false));
    q.prepare(QStringLiteral("INSERT INTO ") + QuotedTable() + QStringLiteral(" (") + Columns() +
              QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)"));
    BindCurrent(q, 0, row);
    return Noted(Executed(q), q);
}

bool CCurrLoc::UpdateRow(const CurrentRow& row) {
    if (!IsOpen()) return false;
    QSqlDatabase db = QSqlDatabase::database(Connection(), false);
    const QString columns = Columns();
    // The order that picks the row, the same on every database: NULLs first in each column
    // (PostgreSQL and SQLite put them at opposite ends by themselves), then the newest "DATE",
    // then the other columns. PostgreSQL moves an updated row behind the others, so the order
    // the rows are stored in says nothing.
    const auto nullsFirst = [this](const char* c, const char* direction) {
        const QString column = Quoted(QString::fromLatin1(c));
        return QStringLiteral("CASE WHEN ") + column +
               QStringLiteral(" IS NULL THEN 0 ELSE 1 END, ") + column + QLatin1String(direction);
    };
    std::vector<QVariant> first;
    {
        QSqlQuery* q = first_.get();
        if (!q) {
            QString order = nullsFirst("DATE", " DESC");
            for (const char* c : kCurrentColumns) {
                if (QLatin1String(c) != QLatin1String("DATE"))
                    order += QStringLiteral(", ") + nullsFirst(c, "");
            }
            q = Prepared(first_, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                                     QuotedTable() + QStringLiteral(" ORDER BY ") + order);
        }
        if (!q || !Noted(q->exec(), *q)) return false;
        if (!q->next()) {
            q->finish();
            return false;
        }
        for (size_t i = 0; i < std::size(kCurrentColumns); ++i)
            first.push_back(q->value(static_cast<int>(i)));
        q->finish();
    }
    // A driver may pass numbers as text with fewer digits than a double holds, so a number
    // read back need not equal the stored one exactly: numbers match within a billionth. A
    // time comes back at millisecond precision (PostgreSQL keeps microseconds, a SQLite text
    // may hold more digits or none), so "DATE" matches within a millisecond either side.
    QString match;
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
    const auto bindMatch = [&first](QSqlQuery& q, int at) {
        for (const QVariant& v : first) {
            if (v.isNull()) continue;
            if (v.metaType().id() == QMetaType::QDateTime) {
                const QDateTime t = v.toDateTime();
                q.bindValue(at++, t.addMSecs(-1));
                q.bindValue(at++, t.addMSecs(1));
                continue;
            }
            q.bindValue(at++, v);
            if (IsNumber(v)) q.bindValue(at++, 1e-9 * std::max(1.0, std::fabs(v.toDouble())));
        }
    };
    if (match != match_) {
        countSame_.reset();
        update_.reset();
        match_ = match;
    }
    QSqlQuery* count = Prepared(countSame_, QStringLiteral("SELECT COUNT(*) FROM ") +
                                                QuotedTable() + QStringLiteral(" WHERE ") + match);
    if (!count) return false;
    bindMatch(*count, 0);
    if (!Noted(count->exec() && count->next(), *count)) return false;
    const qlonglong same = count->value(0).toLongLong();
    count->finish();
    if (same == 1) {
        QSqlQuery* q = update_.get();
        if (!q) {
            QString assignments;
            for (const char* c : kCurrentColumns) {
                if (!assignments.isEmpty()) assignments += QStringLiteral(", ");
                assignments += Quoted(QString::fromLatin1(c)) + QStringLiteral(" = ?");
            }
            q = Prepared(update_, QStringLiteral("UPDATE ") + QuotedTable() +
                                      QStringLiteral(" SET ") + assignments +
                                      QStringLiteral(" WHERE ") + match);
            if (!q) return false;
        }
        bindMatch(*q, BindCurrent(*q, 0, row));
        return Noted(q->exec(), *q) && q->numRowsAffected() == 1;
    }
    // Rows equal to the first one in every column cannot be told apart: together they are
    // replaced by the new row and one copy fewer of the old one, all or nothing.
    if (same < 1 || !db.transaction()) return false;
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM ") + QuotedTable() + QStringLiteral(" WHERE ") +
                   match);
    bindMatch(remove, 0);
    bool ok = Noted(remove.exec(), remove) && remove.numRowsAffected() == same && AddRow(row);
    const QString insert = QStringLiteral("INSERT INTO ") + QuotedTable() + QStringLiteral(" (") +
                           columns + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (qlonglong copy = 1; ok && copy < same; ++copy) {
        QSqlQuery q(db);
        q.prepare(insert);
        for (const QVariant& v : first) q.addBindValue(v);
        ok = Noted(Executed(q), q);
    }
    if (ok) return db.commit();
    db.rollback();
    return false;
}
