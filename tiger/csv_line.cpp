#include "tiger/csv_line.h"

#include <set>

#include "platform/path_resolver.h"

namespace tiger {

namespace {

// The column names of a header line, matched in any case; "wkt" is the geometry's name in GIS
// tools' CSV files. City and state are not read.
struct ColumnName {
    std::string_view name;
    size_t Columns::*index;
    bool needed;
};
const ColumnName kColumnNames[] = {
    {"from", &Columns::from, true},
    {"to", &Columns::to, true},
    {"interpolation", &Columns::interpolation, true},
    {"street", &Columns::street, true},
    {"postcode", &Columns::postcode, true},
    {"geometry", &Columns::geometry, true},
    {"wkt", &Columns::geometry, false},
};

}  // namespace

std::vector<std::string_view> Split(std::string_view line, char separator, size_t limit) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t end = line.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
        if (fields.size() > limit) return fields;  // too many already
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Unquoted(std::string_view field) {
    field = Trim(field);
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::string(field);
    std::string text;
    field = field.substr(1, field.size() - 2);
    for (size_t i = 0; i < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
    }
    return text;
}

bool ReadHeader(std::string_view line, Columns& columns, std::string& missing) {
    const std::vector<std::string_view> fields = Split(line, ';', 1000);
    Columns found;
    found.count = fields.size();
    std::set<std::string_view> named;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string name = Unquoted(fields[i]);
        for (const ColumnName& c : kColumnNames) {
            if (!platform::EqualsNoCase(name, c.name) || named.count(c.name) != 0) continue;
            named.insert(c.name);
            found.*c.index = i;
        }
    }
    if (named.size() < 2) return false;
    if (named.count("wkt") != 0) named.insert("geometry");
    for (const ColumnName& c : kColumnNames) {
        if (c.needed && named.count(c.name) == 0) {
            missing = c.name;
            return true;
        }
    }
    columns = found;
    return true;
}

}  // namespace tiger
