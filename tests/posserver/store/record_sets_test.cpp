#include "posserver/store/record_sets.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <optional>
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

// A case on the database its parameter names, with both data sources set up; on PostgreSQL it
// skips, saying why, only when the test command has no server for it.
template <class Case>
class OnDatabase : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        EnsureApplication();
        const Database database = this->GetParam().database;
        if (database == Database::kPostgres && !PostgresUnavailable().empty())
            GTEST_SKIP() << PostgresUnavailable();
        ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string(), database), "");
    }
};

class CurrentLocationUpdate : public OnDatabase<UpdateCase> {};

// The table should keep one row, but when others added more, only the current-location row is
// overwritten: a row without a date, else the newest.
TEST_P(CurrentLocationUpdate, OverwritesOnlyTheCurrentRow) {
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

class CurrentLocationTable : public OnDatabase<UpdateCase> {};

// The server's own row is overwritten datagram after datagram; a site's older row is never
// touched, though PostgreSQL stores each updated row behind it.
TEST_P(CurrentLocationTable, TheRowItAddedIsFoundAndOverwrittenAndASiteRowIsKept) {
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

struct RowsCase {
    std::string name;
    size_t rows;
    Database database;
};

class IncomingRows : public OnDatabase<RowsCase> {};

// Rows added together are each stored with their own values in every column, and the rows of
// NULLs among them as rows of NULLs, however many statements carry them.
TEST_P(IncomingRows, EveryRowIsStoredWithItsOwnValues) {
    const QDateTime start(QDate(1997, 3, 7), QTime(14, 30));
    std::vector<std::optional<IncomingRow>> rows;
    Rows expected;
    size_t nulls = 0;
    for (size_t i = 0; i < GetParam().rows; ++i) {
        if (i % 7 == 3) {
            rows.emplace_back();
            ++nulls;
            continue;
        }
        IncomingRow row;
        row.data = "row " + std::to_string(i);
        row.date = start.addSecs(static_cast<qint64>(i));
        row.state = static_cast<uint8_t>(i % 3);
        row.velocity = static_cast<int32_t>(i);
        row.longitude = -123.0 - 0.5 * static_cast<double>(i);
        row.latitude = 49.0 + 0.25 * static_cast<double>(i);
        row.time = std::to_string(i % 24) + ":00";
        row.vehicleId = "V" + std::to_string(i);
        expected.push_back({row.data, row.date.toString(Qt::ISODateWithMs).toStdString(),
                            std::to_string(row.state), std::to_string(row.velocity),
                            QString::number(row.longitude).toStdString(),
                            QString::number(row.latitude).toStdString(), row.time, row.vehicleId});
        rows.push_back(std::move(row));
    }
    {
        CUDPRecSet table;
        ASSERT_TRUE(table.Open()) << table.LastError();
        ASSERT_TRUE(table.Begin());
        ASSERT_TRUE(table.AddRows(rows)) << table.LastError();
        ASSERT_TRUE(table.Commit()) << table.LastError();
    }
    std::string error;
    EXPECT_EQ(QueryRows("Quorvane",
                        "SELECT \"Data\", \"Date\", \"State\", \"Velocity\", \"Longitude\", "
                        "\"Lattitude\", \"Time\", \"VehicleID\" FROM \"Incoming Data\" WHERE "
                        "\"Data\" IS NOT NULL ORDER BY \"Velocity\"",
                        error),
              expected);
    EXPECT_EQ(QueryRows("Quorvane",
                        "SELECT COUNT(*) FROM \"Incoming Data\" WHERE \"Data\" IS NULL AND "
                        "\"Date\" IS NULL AND \"State\" IS NULL AND \"Velocity\" IS NULL AND "
                        "\"Longitude\" IS NULL AND \"Lattitude\" IS NULL AND \"Time\" IS NULL "
                        "AND \"VehicleID\" IS NULL",
                        error),
              (Rows{{std::to_string(nulls)}}));
    EXPECT_EQ(QueryRows("Quorvane", "SELECT COUNT(*) FROM \"Incoming Data\"", error),
              (Rows{{std::to_string(GetParam().rows)}}));
    EXPECT_EQ(error, "");
}

std::vector<RowsCase> RowsCases() {
    std::vector<RowsCase> out;
    for (Database database : {Database::kSqlite, Database::kPostgres}) {
        // One row; a few; exactly as many as one statement carries; more than two statements'
        // worth with a remainder that takes three more.
        for (size_t rows : {size_t{1}, size_t{5}, CUDPRecSet::kMaxRowsPerStatement,
                            2 * CUDPRecSet::kMaxRowsPerStatement + 44}) {
            out.push_back(
                {std::string(DatabaseName(database)) + "_" + std::to_string(rows), rows, database});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, IncomingRows, testing::ValuesIn(RowsCases()),
                         testing_support::CaseName());

struct FailureCase {
    std::string name;
    std::string state;  // the SQLSTATE
    int native;         // the driver's native code
    bool sqlite;
    DbFailure expected;
};

class FailureKind : public testing::TestWithParam<FailureCase> {};

// What an error tells by itself: the database away, a conflict to retry, or a refusal, which
// the connection and the rows around it tell apart further.
TEST_P(FailureKind, IsToldByTheStateAndOnSqliteByItsCode) {
    const FailureCase& c = GetParam();
    EXPECT_EQ(ClassifyFailure(c.state, QString::number(c.native), c.sqlite), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureKind,
    testing::ValuesIn(std::vector<FailureCase>{
        {"unique_violation", "23505", 7, false, DbFailure::kRefused},
        {"check_violation", "23514", 7, false, DbFailure::kRefused},
        {"string_too_long", "22001", 7, false, DbFailure::kRefused},
        {"trigger_raise_exception", "P0001", 7, false, DbFailure::kRefused},
        {"site_rule_with_its_own_state", "VX001", 7, false, DbFailure::kRefused},
        {"permission_taken_away", "42501", 7, false, DbFailure::kRefused},
        {"table_renamed", "42P01", 7, false, DbFailure::kRefused},
        {"general_error", "HY000", 7, false, DbFailure::kRefused},
        {"no_state", "", 0, false, DbFailure::kRefused},
        {"link_failure", "08S01", 7, false, DbFailure::kAway},
        {"cannot_connect", "08001", 7, false, DbFailure::kAway},
        {"connection_not_open", "08003", 0, false, DbFailure::kAway},
        {"connection_failure", "08006", 7, false, DbFailure::kAway},
        {"server_shutting_down", "57P01", 7, false, DbFailure::kAway},
        {"server_crashed", "57P02", 7, false, DbFailure::kAway},
        {"server_starting", "57P03", 7, false, DbFailure::kAway},
        {"statement_time_limit", "57014", 7, false, DbFailure::kAway},
        {"lock_time_limit", "55P03", 7, false, DbFailure::kAway},
        {"commit_outcome_unknown", "40003", 7, false, DbFailure::kAway},
        {"odbc_time_limit", "HYT00", 0, false, DbFailure::kAway},
        {"odbc_connection_time_limit", "HYT01", 0, false, DbFailure::kAway},
        {"serialization_failure", "40001", 7, false, DbFailure::kRetry},
        {"deadlock", "40P01", 7, false, DbFailure::kRetry},
        {"other_transaction_rollback", "40002", 7, false, DbFailure::kRefused},
        {"sqlite_busy", "S1000", 5, true, DbFailure::kAway},
        {"sqlite_locked", "S1000", 6, true, DbFailure::kAway},
        {"sqlite_busy_snapshot", "S1000", 517, true, DbFailure::kAway},
        {"sqlite_constraint", "S1000", 19, true, DbFailure::kRefused},
        {"sqlite_trigger_abort_in_a_check", "S1000", 1811, true, DbFailure::kRefused},
        {"sqlite_no_such_table", "S1000", 1, true, DbFailure::kRefused},
        {"sqlite_code_on_another_database_is_not_read", "S1000", 5, false, DbFailure::kRefused},
    }),
    testing_support::CaseName());

}  // namespace
