#include "tests/posserver/odbc_fixture.h"

#include <dlfcn.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(VX_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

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
        for (std::string line; error.empty() && std::getline(lines, line);) {
            if (line.rfind("--", 0) == 0) continue;
            statement += line + "\n";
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

std::string SetUpOdbc(const std::string& folder) {
    // The SQLite driver loads and unloads the installer library for every connection, which
    // never frees the ini entries it read. Kept loaded, those allocations name their library
    // and tests/lsan.supp can tell them apart.
    dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    Write(folder + "/odbcinst.ini", ReadSource("posserver/db/odbcinst.ini"));
    Write(folder + "/odbc.ini", Replace(ReadSource("posserver/db/odbc.ini"), "@DATA_DIR@", folder));
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1);
    std::string error =
        RunScript(QStringLiteral("Quorvane"), ReadSource("posserver/db/quorvane.sql"));
    if (error.empty())
        error = RunScript(QStringLiteral("Mapping"), ReadSource("posserver/db/mapping.sql"));
    return error;
}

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
