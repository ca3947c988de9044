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
};

class CurrentLocationUpdate : public testing::TestWithParam<UpdateCase> {};

// The table should keep one row, but when others added more, only the first one that the
// driver returns is overwritten.
TEST_P(CurrentLocationUpdate, OverwritesOnlyTheFirstRow) {
    EnsureApplication();
    ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string()), "");
    std::string error;
    for (const std::string& values : GetParam().before) {
        QueryRows("Mapping",
                  QString::fromStdString("INSERT INTO \"VEHICLE\" VALUES (" + values + ")"), error);
        ASSERT_EQ(error, "");
    }
    CurrentRow row;
    row.longitude = -123.5;
    row.velocity = 80;
    row.date = QDateTime(QDate(1997, 3, 7), QTime(14, 30));
    row.state = 1;
    row.vehicleId = 12;
    row.time = "12:00";
    row.latitude = 49.25;
    {
        CCurrLoc table;
        ASSERT_TRUE(table.Open());
        EXPECT_TRUE(table.UpdateRow(row));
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

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentLocationUpdate,
    testing::Values(
        UpdateCase{
            "OneRow", {"-122.9995, 160, '1997-03-07 14:30:00.000', 0, 7, '1:00', 49"}, {kNew}},
        UpdateCase{"TwoRows",
                   {"-122.9995, 160, '1997-03-07 14:30:00.000', 0, 7, '1:00', 49",
                    "-124, 10, '1997-03-06 10:00:00.000', 1, 9, '5:00', 48.5"},
                   {{"-124", "10", "1997-03-06T10:00:00.000", "1", "9", "5:00", "48.5"}, kNew}},
        UpdateCase{"FirstRowWithNulls",
                   {"NULL, NULL, NULL, NULL, NULL, NULL, NULL",
                    "-124, 10, '1997-03-06 10:00:00.000', 1, 9, '5:00', 48.5"},
                   {{"-124", "10", "1997-03-06T10:00:00.000", "1", "9", "5:00", "48.5"}, kNew}},
        UpdateCase{"TwoEqualRows",
                   {"-124, 10, '1997-03-06 10:00:00.000', 1, 9, '5:00', 48.5",
                    "-124, 10, '1997-03-06 10:00:00.000', 1, 9, '5:00', 48.5"},
                   {{"-124", "10", "1997-03-06T10:00:00.000", "1", "9", "5:00", "48.5"}, kNew}}),
    testing_support::CaseName());

}  // namespace

namespace {

TEST(CurrentLocationTable, TheRowItAddedIsFoundAndOverwritten) {
    EnsureApplication();
    ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string()), "");
    CurrentRow row;
    row.longitude = -12312345 * 0.00001 + 5 * 0.0001;  // as a datagram with a correction gives
    row.velocity = 80;
    row.date = QDateTime::fromSecsSinceEpoch(857745000);
    row.state = 1;
    row.vehicleId = 12;
    row.time = "12:00";
    row.latitude = 49.25;
    CCurrLoc table;
    ASSERT_TRUE(table.Open());
    ASSERT_TRUE(table.AddRow(row));
    row.vehicleId = 7;
    EXPECT_TRUE(table.UpdateRow(row));
    row.vehicleId = 9;
    EXPECT_TRUE(table.UpdateRow(row));
    std::string error;
    EXPECT_EQ(QueryRows("Mapping", "SELECT \"VEHICLE_ID\" FROM \"VEHICLE\"", error), (Rows{{"9"}}));
}

}  // namespace
