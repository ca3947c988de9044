// Databases for one test case or benchmark: the shipped odbcinst.ini and odbc.ini (with the case's
// folder as the data folder) are written into the case's folder, ODBCSYSINI and ODBCINI point at
// them, and both data sources get their tables from the shipped schema scripts.
#pragma once

#include <QString>
#include <QVariant>
#include <string>
#include <vector>

namespace testing_support {

// Gives "" when both data sources are ready, else what went wrong.
std::string SetUpOdbc(const std::string& folder);

// Every row of `sql` run on the data source `dsn`, as text ("NULL" for NULL); `error` gets
// what went wrong, if anything.
std::vector<std::vector<std::string>> QueryRows(const QString& dsn, const QString& sql,
                                                std::string& error);

}  // namespace testing_support
