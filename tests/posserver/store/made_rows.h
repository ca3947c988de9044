// Rows of "Incoming Data" as the reading thread hands them over, for the queue's and the store's
// tests: each with its number in its text "Data", so that a row read back tells which it is.
#pragma once

#include <QDateTime>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "posserver/store/row_spool.h"

namespace testing_support {

// Row `seq`: vehicle 7 at 1997-03-07 23:30 UTC+1, "Data" ending in "LOAD <seq>".
inline NumberedRow MadeRow(uint64_t seq) {
    IncomingRow row;
    row.data = "7|100|-12300000|4900000|3600|0|LOAD " + std::to_string(seq);
    row.date = QDateTime::fromSecsSinceEpoch(857773800, Qt::OffsetFromUTC, 3600);
    row.time = "1:00";
    row.vehicleId = "7";
    return {seq, row};
}

// The rows numbered `first` to `first + count - 1`.
inline std::vector<NumberedRow> MadeRows(uint64_t first, size_t count) {
    std::vector<NumberedRow> rows;
    for (uint64_t seq = first; seq < first + count; ++seq) rows.push_back(MadeRow(seq));
    return rows;
}

}  // namespace testing_support
