// Databases for one test case: the shipped odbcinst.ini and odbc.ini (with the case's folder as
// the data folder) are written into the case's folder, ODBCSYSINI and ODBCINI point at them,
// and both data sources get their tables from the shipped schema scripts.
#pragma once

#include <QString>
#include <QVariant>
#include <string>
#include <vector>

namespace posserver_testing {

// Returns false (with a test failure) when a data source cannot be set up.
bool SetUpOdbc(const std::string& folder);

// Every row of `sql` run on the data source `dsn`, as text ("NULL" for NULL).
std::vector<std::vector<std::string>> QueryRows(const QString& dsn, const QString& sql);

}  // namespace posserver_testing
