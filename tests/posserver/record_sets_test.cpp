#include "posserver/record_sets.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/posserver/event_loop.h"
#include "tests/posserver/odbc_fixture.h"
#include "tests/support/case_name.h"

namespace {

using namespace testing_support;
using Rows = std::vector<std::vector<std::string>>;

const QString kSelect = QStringLiteral(
    "SELECT \"LONGITUDE\", \"VELOCITY\", \"DATE\", \"STATE\", \"VEHICLE_ID\", \"TIME\", "
    "\"LATTITUDE\" FROM \"VEHICLE\"");

struct UpdateCase {
    std::string name;
    std::vector<std::string> before;  // VALUES lists of the rows in the table, in order
    Rows after;                       // the rows afterwards, in any order
    Database database = Database::kSqlite;
};

// Every case once on each database, named after both.
std::vector<UpdateCase> OnBothDatabases(const std::vector<UpdateCase>& cases) {
    std::vector<UpdateCase> out;
    for (Database database : {Database::kSqlite, Database::kPostgres}) {
        for (UpdateCase c : cases) {
            c.name = std::string(DatabaseName(database)) + "_" + c.name;
            c.database = database;
            out.push_back(std::move(c));
        }
    }
    return out;
}

CurrentRow NewRow() {
    CurrentRow row;
    row.longitude = -123.5;
    row.velocity = 80;
    row.date = QDateTime(QDate(1997, 3, 7), QTime(14, 30));
    row.state = 1;
    row.vehicleId = 12;
    row.time = "12:00";
    row.latitude = 49.25;
    return row;
}

class CurrentLocationUpdate : public testing::TestWithParam<UpdateCase> {};

// The table should keep one row, but when others added more, only the current-location row is
// overwritten: a row without a date, else the newest.
TEST_P(CurrentLocationUpdate, OverwritesOnlyTheCurrentRow) {
    EnsureApplication();
    if (GetParam().database == Database::kPostgres && !PostgresUnavailable().empty())
        GTEST_SKIP() << PostgresUnavailable();
    ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string(), GetParam().database), "");
    std::string error;
    for (const std::string& values : GetParam().before) {
        QueryRows("Mapping",
                  QString::fromStdString("INSERT INTO \"VEHICLE\" VALUES (" + values + ")"), error);
        ASSERT_EQ(error, "");
    }
    {
        CCurrLoc table;
        ASSERT_TRUE(table.Open()) << table.LastError();
        EXPECT_TRUE(table.UpdateRow(NewRow())) << table.LastError();
    }
    Rows after = QueryRows("Mapping", kSelect, error);
    EXPECT_EQ(error, "");
    Rows expected = GetParam().after;
    std::sort(after.begin(), after.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected);
}

const std::vector<std::string> kNew = {"-123.5", "80",   "1997-03-07T14:30:00.000", "1", "12",
                                       "12:00",  "49.25"};
const std::vector<std::string> kOlder = {"-124", "10",  "1997-03-06T10:00:00.000", "1", "9",
                                         "5:00", "48.5"};
const char* const kOlderValues = "-124, 10, '1997-03-06 10:00:00', 1, 9, '5:00', 48.5";

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentLocationUpdate,
    testing::ValuesIn(OnBothDatabases({
        {"OneRow", {"-122.9995, 160, '1997-03-07 14:30:00.000', 0, 7, '1:00', 49"}, {kNew}},
        {"NewestOfTwoRows",
         {"-122.9995, 160, '1997-03-07 14:30:00.000', 0, 7, '1:00', 49", kOlderValues},
         {kOlder, kNew}},
        // The stored order says nothing: the newest row is overwritten even when it comes last.
        {"NewestRowStoredLast",
         {kOlderValues, "-122.9995, 160, '1997-03-07 14:30:00.000', 0, 7, '1:00', 49"},
         {kOlder, kNew}},
        {"RowWithNulls",
         {"NULL, NULL, NULL, NULL, NULL, NULL, NULL", kOlderValues},
         {kOlder, kNew}},
        {"TwoEqualRows", {kOlderValues, kOlderValues}, {kOlder, kNew}},
        // Read back at millisecond precision, a time with finer digits (a row made by the site
        // with now()) or with none must still find its row.
        {"DateWithMicroseconds",
         {"-122.9995, 160, '1997-03-07 14:30:00.123456', 0, 7, '1:00', 49"},
         {kNew}},
        {"DateWithoutFraction",
         {"-122.9995, 160, '1997-03-07 14:30:00', 0, 7, '1:00', 49"},
         {kNew}},
    })),
    testing_support::CaseName());

class CurrentLocationTable : public testing::TestWithParam<UpdateCase> {};

// The server's own row is overwritten datagram after datagram; a site's older row is never
// touched, though PostgreSQL stores each updated row behind it.
TEST_P(CurrentLocationTable, TheRowItAddedIsFoundAndOverwrittenAndASiteRowIsKept) {
    EnsureApplication();
    if (GetParam().database == Database::kPostgres && !PostgresUnavailable().empty())
        GTEST_SKIP() << PostgresUnavailable();
    ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string(), GetParam().database), "");
    CurrentRow row = NewRow();
    row.longitude = -12312345 * 0.00001 + 5 * 0.0001;  // as a datagram with a correction gives
    row.date = QDateTime::fromSecsSinceEpoch(857745000);
    CCurrLoc table;
    ASSERT_TRUE(table.Open()) << table.LastError();
    ASSERT_TRUE(table.AddRow(row)) << table.LastError();
    std::string error;
    for (const std::string& values : GetParam().before) {
        QueryRows("Mapping",
                  QString::fromStdString("INSERT INTO \"VEHICLE\" VALUES (" + values + ")"), error);
        ASSERT_EQ(error, "");
    }
    for (double id : {7.0, 5.0, 3.0}) {
        row.vehicleId = id;
        row.date = row.date.addSecs(1);
        EXPECT_TRUE(table.UpdateRow(row)) << table.LastError();
    }
    Rows after = QueryRows("Mapping", "SELECT \"VEHICLE_ID\" FROM \"VEHICLE\"", error);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentLocationTable,
                         testing::ValuesIn(OnBothDatabases({
                             {"Alone", {}, {{"3"}}},
                             {"WithASiteRow", {kOlderValues}, {{"3"}, {"9"}}},
                         })),
                         testing_support::CaseName());

}  // namespace
