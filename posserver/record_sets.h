// The two database tables the server writes, through ODBC data sources:
//
//   "Quorvane", table "Incoming Data": one row per handled datagram (all NULL when invalid)
//   "Mapping",  table "VEHICLE": one row, the last valid position of any vehicle
//
// Table and column names are quoted by the driver and every value is a bound parameter. The
// connection string names only the data source and is never logged.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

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

// One table of one data source. Open() connects and checks that the table can be read.
class OdbcTable {
  public:
    OdbcTable(QString dataSource, QString table);
    ~OdbcTable();
    OdbcTable(const OdbcTable&) = delete;
    OdbcTable& operator=(const OdbcTable&) = delete;

    bool Open();
    void Close();
    bool IsOpen() const { return open_; }

    // A transaction on the table's connection (the driver's autocommit off until Commit or
    // Rollback): the rows added meanwhile reach the disk together, with one sync.
    bool Begin();
    bool Commit();
    void Rollback();

  protected:
    QString Connection() const { return connection_; }
    QString QuotedTable() const;
    QString Quoted(const QString& column) const;

  private:
    QString dataSource_;
    QString table_;
    QString connection_;  // name of the Qt connection, unique per object
    bool open_ = false;
};

// "Incoming Data" of "Quorvane".
class CUDPRecSet : public OdbcTable {
  public:
    CUDPRecSet();
    ~CUDPRecSet();
    bool CanAppend() const { return IsOpen(); }
    // Adds one row; a null `row` adds a row of NULLs. True when the row was stored (inside a
    // transaction: once it commits). The statement is prepared with the first row and kept.
    bool AddRow(const IncomingRow* row);

  private:
    std::unique_ptr<QSqlQuery> insert_;
};

// "VEHICLE" of "Mapping".
class CCurrLoc : public OdbcTable {
  public:
    CCurrLoc();
    bool IsEmpty(bool& empty);
    bool AddRow(const CurrentRow& row);
    // Overwrites the first row of the table, as the driver returns the rows (the table keeps
    // one row; rows added by others are left alone).
    bool UpdateRow(const CurrentRow& row);
};
