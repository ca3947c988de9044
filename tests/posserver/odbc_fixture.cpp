/*
 * Prepares and inspects the ODBC databases of the posserver tests. SetUpOdbc writes odbcinst.ini
 * and odbc.ini into the case's folder and points the ODBC environment variables at them. On
 * PostgreSQL it first creates the case's two databases through an extra Server data source; on
 * either database RunScript then loads both schema scripts. PostgresState, PostgresUnavailable and
 * PostgresServer find, check and drive the shared test server through pg_server.sh. TableLock
 * holds a lock from its own thread and connection, QueryRows reads results back as text, and
 * KernelDrops reads UDP drop counts from /proc.
 */
#include "tests/posserver/odbc_fixture.h"

#include <dlfcn.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

// A missing file gives an empty string rather than an error.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(VX_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces any earlier contents of `path`.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A missing or unreadable file gives "", which PostgresUnavailable reads as the skip or socket
// file being absent.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Without a newline, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The connection name is built from the DSN, so it differs from the query- connections. The
// QSqlDatabase handle lives in an inner scope because removeDatabase must run only after every
// handle to the connection is gone.
std::string RunScript(const QString& dsn, const std::string& script) {
    const QString name = QStringLiteral("setup-") + dsn;
    std::string error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(dsn);
        if (!db.open())
            error = "cannot open " + dsn.toStdString() + ": " + db.lastError().text().toStdString();
        // Statements end with ';'; lines beginning with "--" are comments.
        std::string statement;
        std::istringstream lines(script);
        // The loop stops at the first error, including a failed open, so no statement runs after
        // one has failed.
        for (std::string line; error.empty() && std::getline(lines, line);) {
            // rfind at position 0 tests for a prefix, so only lines that begin with "--" are
            // skipped.
            if (line.rfind("--", 0) == 0) continue;
            statement += line + "\n";
            // Lines gather until one holds ';', so a statement may span lines. For example,
            // "CREATE TABLE t (" followed by "a INT);" runs as one exec. Text after the last ';'
            // is never run.
            if (line.find(';') == std::string::npos) continue;
            QSqlQuery q(db);
            if (!q.exec(QString::fromStdString(statement)))
                error = q.lastError().text().toStdString();
            statement.clear();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

}  // namespace

// Searching resumes after the inserted text, so a `to` that contains `from` is not replaced again.
// Trace: Replace("aa", "a", "ab") turns "aa" into "aba", then searches from index 2 and gives
// "abab".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string PostgresState() {
    // Without VX_BUILD_DIR the state is "", which PostgresUnavailable reports as the reason.
    const char* build = std::getenv("VX_BUILD_DIR");
    return build ? std::string(build) + "/posserver-pg" : std::string();
}

// Checks in this order: no state folder, then a skip file whose first line is the reason, then a
// socket file that must not be empty.
std::string PostgresUnavailable(const std::string& state) {
    if (state.empty())
        return "no PostgreSQL test server: VX_BUILD_DIR is not set (run the tests through ctest)";
    const std::string skip = ReadText(state + "/skip");
    if (!skip.empty()) return FirstLine(skip);
    if (ReadText(state + "/socket").empty())
        return "no PostgreSQL test server in " + state +
               " (ctest starts it for the cases that need it)";
    return "";
}

std::string PostgresServer(const std::string& command, const std::string& state) {
    // 2>&1 merges the script's errors into the captured output, so a failure message holds both
    // streams.
    const std::string line = "bash '" + std::string(VX_SOURCE_DIR) +
                             "/tests/posserver/pg_server.sh' " + command + " '" + state + "' 2>&1";
    std::string output;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return "cannot run " + line;
    char buffer[512];
    // fread gives 0 at the end of the output, which ends the loop.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives the command's status, and any nonzero status counts as failure.
    return status == 0 ? "" : "pg_server.sh " + command + " failed: " + output;
}

std::string SetUpOdbc(const std::string& folder, Database database,
                      const std::string& postgresState) {
    // The SQLite driver loads and unloads the installer library for every connection, which
    // never frees the ini entries it read. Kept loaded, those allocations name their library
    // and tests/lsan.supp can tell them apart.
    dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    // The variables must be set before any connection opens, because every later connection names
    // its data source and unixODBC looks it up in these files.
    Write(folder + "/odbcinst.ini", ReadSource("posserver/store/db/odbcinst.ini"));
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1);
    if (database == Database::kSqlite) {
        // @DATA_DIR@ becomes the case folder, so the SQLite database files are created there.
        Write(folder + "/odbc.ini",
              Replace(ReadSource("posserver/store/db/odbc.ini"), "@DATA_DIR@", folder));
    } else {
        const std::string why = PostgresUnavailable(postgresState);
        if (!why.empty()) return why;
        // libpq reads the password from this file, so no password goes into odbc.ini.
        setenv("PGPASSFILE", (postgresState + "/pgpass").c_str(), 1);
        // Two databases of the case's own, named after its folder (unique among the cases
        // running at the same time), and one for creating them.
        const std::string suffix = std::filesystem::path(folder).filename().string();
        const std::string quorvane = "quorvane-" + suffix;
        const std::string mapping = "mapping-" + suffix;
        // @SERVER@ becomes the first line of the server's socket file.
        std::string ini = Replace(ReadSource("posserver/store/db/odbc-postgresql.ini"), "@SERVER@",
                                  FirstLine(ReadText(postgresState + "/socket")));
        // The pattern includes the newline, so only a line that reads exactly "Database=quorvane"
        // matches.
        ini = Replace(ini, "Database=quorvane\n", "Database=" + quorvane + "\n");
        ini = Replace(ini, "Database=mapping\n", "Database=" + mapping + "\n");
        // The Server source is a copy of everything from [Mapping] to the end, pointed at the
        // postgres database, because the new databases do not exist yet and cannot be connected
        // to. The ini text must contain [Mapping]; otherwise find gives npos and substr throws
        // std::out_of_range.
        const std::string admin = Replace(ini.substr(ini.find("[Mapping]")),
                                          "Database=" + mapping + "\n", "Database=postgres\n");
        Write(folder + "/odbc.ini", ini + "\n" + Replace(admin, "[Mapping]", "[Server]"));
        for (const std::string& name : {quorvane, mapping}) {
            // The names are double-quoted because they contain '-'.
            const std::string error =
                RunScript(QStringLiteral("Server"), "CREATE DATABASE \"" + name + "\";\n");
            if (!error.empty()) return error;
        }
    }
    // Both databases reach this point. Mapping's script runs only when Quorvane's succeeded.
    std::string error =
        RunScript(QStringLiteral("Quorvane"), ReadSource("posserver/store/db/quorvane.sql"));
    if (error.empty())
        error = RunScript(QStringLiteral("Mapping"), ReadSource("posserver/store/db/mapping.sql"));
    return error;
}

TableLock::TableLock(Database database, std::chrono::milliseconds longest) {
    // The lock is taken on a thread of its own, because a QSqlDatabase connection is used only
    // from the thread that made it, and the test thread must stay free to run the code that meets
    // the lock.
    thread_ = std::thread([this, database, longest] {
        const QString name = QStringLiteral("table-lock");
        {
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
            holder.setDatabaseName(QStringLiteral("Quorvane"));
            QSqlQuery lock(holder);
            // The chain short-circuits: held is false if the open, the transaction or the
            // statement fails. On SQLite, the uncommitted INSERT keeps the write lock until the
            // rollback.
            const bool held =
                holder.open() && holder.transaction() &&
                lock.exec(database == Database::kPostgres
                              ? "LOCK TABLE \"Incoming Data\" IN ACCESS EXCLUSIVE MODE"
                              : "INSERT INTO \"Incoming Data\" (\"Data\") VALUES ('held')");
            // tried_ and held_ are published under the mutex and Held is woken. The thread then
            // waits until release_ is set or `longest` passes, whichever comes first.
            std::unique_lock<std::mutex> guard(mutex_);
            tried_ = true;
            held_ = held;
            changed_.notify_all();
            changed_.wait_for(guard, longest, [this] { return release_; });
            // Finishing the query and rolling back leave neither the row nor the lock behind.
            lock.finish();
            holder.rollback();
            holder.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
}

TableLock::~TableLock() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // release_ is set under the mutex, so the thread's wait predicate cannot miss it. join
        // then waits for the rollback and the removal of the connection.
        release_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool TableLock::Held() {
    std::unique_lock<std::mutex> guard(mutex_);
    // Blocks until the attempt is over, so the answer never changes afterwards.
    changed_.wait(guard, [this] { return tried_; });
    return held_;
}

// Each row of /proc/net/udp (the IPv4 table) starts with a slot and then the local address as hex
// IP:PORT. Port 3500, for example, matches ":0DAC" at the end. The last field of the first
// matching row is the drop count.
long long KernelDrops(int port) {
    std::ifstream in("/proc/net/udp");
    std::string line;
    std::getline(in, line);  // the column names
    char local[16];
    std::snprintf(local, sizeof local, ":%04X", port);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, address, last;
        fields >> slot >> address;
        if (address.size() < 5 || address.compare(address.size() - 5, 5, local) != 0) continue;
        for (std::string field; fields >> field;) last = field;
        return std::stoll(last);
    }
    return -1;
}

// `error` is written only on failure, so a reused string keeps an earlier message. After a failed
// exec, next() gives false and no rows are returned.
std::vector<std::vector<std::string>> QueryRows(const QString& dsn, const QString& sql,
                                                std::string& error) {
    std::vector<std::vector<std::string>> rows;
    const QString name = QStringLiteral("query-") + dsn;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(dsn);
        if (!db.open()) {
            error = "cannot open " + dsn.toStdString();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql)) error = q.lastError().text().toStdString();
            while (q.next()) {
                std::vector<std::string> row;
                for (int i = 0; i < q.record().count(); ++i)
                    row.push_back(q.value(i).isNull() ? "NULL"
                                                      : q.value(i).toString().toStdString());
                rows.push_back(std::move(row));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

}  // namespace testing_support
