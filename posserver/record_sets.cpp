#include "posserver/record_sets.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

namespace posserver {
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

}  // namespace

OdbcTable::OdbcTable(QString dataSource, QString table)
    : dataSource_(std::move(dataSource)),
      table_(std::move(table)),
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
        // The driver connects with "DSN=<name>".
        db.setDatabaseName(dataSource_);
        if (!db.isOpen() && !db.open()) return false;
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT * FROM ") + QuotedTable() +
                        QStringLiteral(" WHERE 1 = 0"))) {
            db.close();
            return false;
        }
    }
    open_ = true;
    return true;
}

void OdbcTable::Close() {
    if (QSqlDatabase::contains(connection_)) QSqlDatabase::database(connection_, false).close();
    open_ = false;
}

QString OdbcTable::QuotedTable() const {
    return Quoted(table_);
}

QString OdbcTable::Quoted(const QString& name) const {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    return db.driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

CUDPRecSet::CUDPRecSet() : OdbcTable(QStringLiteral("Quorvane"), QStringLiteral("Incoming Data")) {}

bool CUDPRecSet::AddRow(const IncomingRow* row) {
    if (!IsOpen()) return false;
    QSqlQuery q(QSqlDatabase::database(Connection(), false));
    q.prepare(
        QStringLiteral("INSERT INTO ") + QuotedTable() + QStringLiteral(" (") +
        Quoted(QStringLiteral("Data")) + QStringLiteral(", ") + Quoted(QStringLiteral("Date")) +
        QStringLiteral(", ") + Quoted(QStringLiteral("State")) + QStringLiteral(", ") +
        Quoted(QStringLiteral("Velocity")) + QStringLiteral(", ") +
        Quoted(QStringLiteral("Longitude")) + QStringLiteral(", ") +
        Quoted(QStringLiteral("Lattitude")) + QStringLiteral(", ") +
        Quoted(QStringLiteral("Time")) + QStringLiteral(", ") +
        Quoted(QStringLiteral("VehicleID")) + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    if (row) {
        q.addBindValue(Text(row->data));
        q.addBindValue(row->date);
        q.addBindValue(int{row->state});
        q.addBindValue(row->velocity);
        q.addBindValue(row->longitude);
        q.addBindValue(row->latitude);
        q.addBindValue(Text(row->time));
        q.addBindValue(Text(row->vehicleId));
    } else {
        q.addBindValue(Null<QString>());
        q.addBindValue(Null<QDateTime>());
        q.addBindValue(Null<int>());
        q.addBindValue(Null<int>());
        q.addBindValue(Null<double>());
        q.addBindValue(Null<double>());
        q.addBindValue(Null<QString>());
        q.addBindValue(Null<QString>());
    }
    return Executed(q);
}

CCurrLoc::CCurrLoc() : OdbcTable(QStringLiteral("Mapping"), QStringLiteral("VEHICLE")) {}

bool CCurrLoc::IsEmpty(bool& empty) {
    if (!IsOpen()) return false;
    QSqlQuery q(QSqlDatabase::database(Connection(), false));
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QuotedTable()) || !q.next()) return false;
    empty = q.value(0).toLongLong() == 0;
    return true;
}

namespace {

void BindCurrent(QSqlQuery& q, const CurrentRow& row) {
    q.addBindValue(row.longitude);
    q.addBindValue(row.velocity);
    q.addBindValue(row.date);
    q.addBindValue(row.state);
    q.addBindValue(row.vehicleId);
    q.addBindValue(Text(row.time));
    q.addBindValue(row.latitude);
}

const char* const kCurrentColumns[] = {"LONGITUDE",  "VELOCITY", "DATE",     "STATE",
                                       "VEHICLE_ID", "TIME",     "LATTITUDE"};

}  // namespace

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
    return Executed(q);
}

bool CCurrLoc::UpdateRow(const CurrentRow& row) {
    if (!IsOpen()) return false;
    QString assignments;
    for (const char* c : kCurrentColumns) {
        if (!assignments.isEmpty()) assignments += QStringLiteral(", ");
        assignments += Quoted(QString::fromLatin1(c)) + QStringLiteral(" = ?");
    }
    QSqlQuery q(QSqlDatabase::database(Connection(), false));
    q.prepare(QStringLiteral("UPDATE ") + QuotedTable() + QStringLiteral(" SET ") + assignments);
    BindCurrent(q, row);
    return Executed(q);
}

}  // namespace posserver
