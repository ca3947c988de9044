// Databases for one test case or benchmark, on SQLite or on PostgreSQL. The shipped
// odbcinst.ini and the shipped data source file of the database are written into the case's
// folder, ODBCSYSINI and ODBCINI point at them, and both data sources get their tables from the
// shipped schema scripts.
//
// PostgreSQL: one throwaway server (tests/posserver/pg_server.sh) serves every case; the test
// command starts it before the cases and removes it after them. Each case gets two databases of
// its own, named after its folder; the password comes from the server's password file through
// PGPASSFILE, never from the data source file.
#pragma once

#include <QString>
#include <QVariant>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

enum class Database { kSqlite, kPostgres };

inline const char* DatabaseName(Database database) {
    return database == Database::kSqlite ? "SQLite" : "PostgreSQL";
}

// The folder that describes the test command's PostgreSQL server (see pg_server.sh).
std::string PostgresState();
// Why the PostgreSQL server of `state` cannot be used, or "" when it can.
std::string PostgresUnavailable(const std::string& state = PostgresState());
// Runs pg_server.sh with `command` ("start", "restart", "stop") on `state`; "" when it worked,
// else its output.
std::string PostgresServer(const std::string& command, const std::string& state);

// `text` with every `from` in it replaced by `to`.
std::string Replace(std::string text, const std::string& from, const std::string& to);

// Gives "" when both data sources are ready, else what went wrong.
std::string SetUpOdbc(const std::string& folder, Database database = Database::kSqlite,
                      const std::string& postgresState = PostgresState());

// Every row of `sql` run on the data source `dsn`, as text ("NULL" for NULL); `error` gets
// what went wrong, if anything.
std::vector<std::vector<std::string>> QueryRows(const QString& dsn, const QString& sql,
                                                std::string& error);

// Holds a lock on "Incoming Data" of the data source "Quorvane" from a connection and a thread of
// its own until the object goes, or at the latest after `longest`: on PostgreSQL the strongest
// table lock (LOCK TABLE ... IN ACCESS EXCLUSIVE MODE, which readers wait for too), on SQLite a
// write transaction.
class TableLock {
  public:
    explicit TableLock(Database database,
                       std::chrono::milliseconds longest = std::chrono::minutes(1));
    ~TableLock();
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;
    // Whether the lock was taken (waits until the attempt is over).
    bool Held();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool tried_ = false;
    bool held_ = false;
    bool release_ = false;
    std::thread thread_;
};

// Datagrams the kernel dropped at the UDP socket bound to `port` on this machine (the "drops"
// column of /proc/net/udp), or -1 when no socket is bound to it.
long long KernelDrops(int port);

}  // namespace testing_support
