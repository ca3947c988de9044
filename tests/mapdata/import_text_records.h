// The records of the street and line import text (mapdata/line_import.h) that the TIGER
// converter writes, read field by field for its tests, apart from the converter.
#pragma once

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// The 25 fields of each record (no quotes inside the texts written), texts without quotes.
inline std::vector<std::vector<std::string>> ImportRecords(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        std::vector<std::string> fields;
        size_t f = 0;
        while (true) {
            const size_t comma = line.find(',', f);
            std::string field = line.substr(f, comma == std::string::npos ? comma : comma - f);
            if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
                field = field.substr(1, field.size() - 2);
            }
            fields.push_back(field);
            if (comma == std::string::npos) break;
            f = comma + 1;
        }
        records.push_back(fields);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return records;
}

// The end points of a record as written: "lat,lon".
inline std::string End1(const std::vector<std::string>& r) {
    return r[19] + "," + r[20];
}
inline std::string End2(const std::vector<std::string>& r) {
    return r[21] + "," + r[22];
}

// The record's length in metres (a sphere of the earth's mean radius; a plane over its span).
inline double RecordMetres(const std::vector<std::string>& r) {
    const double kDegree = 6371008.8 * M_PI / 180.0;
    const double lat1 = std::atof(r[19].c_str()), lon1 = std::atof(r[20].c_str());
    const double lat2 = std::atof(r[21].c_str()), lon2 = std::atof(r[22].c_str());
    const double dx = (lon2 - lon1) * kDegree * std::cos((lat1 + lat2) / 2.0 * M_PI / 180.0);
    return std::hypot(dx, (lat2 - lat1) * kDegree);
}

// The number of record ends at each point.
inline std::map<std::string, int> EndUses(const std::vector<std::vector<std::string>>& records) {
    std::map<std::string, int> uses;
    for (const auto& r : records) {
        ++uses[End1(r)];
        ++uses[End2(r)];
    }
    return uses;
}

// Whether a side from..to of a record holds the number n: the numbers of from's parity between
// the two (the map's address blocks hold them so); 0, 0 holds none.
inline bool SideHolds(const std::string& from, const std::string& to, int n) {
    const int a = std::atoi(from.c_str()), b = std::atoi(to.c_str());
    if (a == 0 && b == 0) return false;
    return n % 2 == a % 2 && n >= std::min(a, b) && n <= std::max(a, b);
}

// The records of the street `name` and ZIP whose left or right side holds n.
inline int RecordsHolding(const std::vector<std::vector<std::string>>& records,
                          const std::string& name, const std::string& zip, int n) {
    int count = 0;
    for (const auto& r : records) {
        if (r[0] != name) continue;
        count += (r[17] == zip && SideHolds(r[11], r[12], n)) ||
                 (r[18] == zip && SideHolds(r[13], r[14], n));
    }
    return count;
}

}  // namespace testing_support
