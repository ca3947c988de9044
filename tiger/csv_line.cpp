#include "tiger/csv_line.h"

#include <algorithm>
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

// A blank between fields: a space, or a tab unless tabs separate the fields.
bool IsBlank(char c, char separator) {
    return c == ' ' || (c == '\t' && separator != '\t');
}

// The header's columns as split by `separator`, and the names it found.
struct HeaderReading {
    Columns columns;
    std::set<std::string_view> named;
};

HeaderReading ReadNames(std::string_view line, char separator) {
    HeaderReading r;
    std::vector<std::string> fields;
    if (!SplitFields(line, separator, 1000, fields)) return r;
    r.columns.count = fields.size();
    r.columns.separator = separator;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string_view name = Trim(fields[i]);
        for (const ColumnName& c : kColumnNames) {
            if (!platform::EqualsNoCase(name, c.name) || r.named.count(c.name) != 0) continue;
            r.named.insert(c.name);
            r.columns.*c.index = i;
        }
    }
    return r;
}

}  // namespace

bool SplitFields(std::string_view line, char separator, size_t limit,
                 std::vector<std::string>& fields) {
    fields.clear();
    size_t at = 0;
    while (true) {
        size_t q = at;
        while (q < line.size() && IsBlank(line[q], separator)) ++q;
        std::string& field = fields.emplace_back();
        if (q < line.size() && line[q] == '"') {
            // Quoted: up to the quote that is not doubled.
            ++q;
            while (true) {
                const size_t quote = line.find('"', q);
                if (quote == std::string_view::npos) return false;
                field.append(line.substr(q, quote - q));
                q = quote + 1;
                if (q < line.size() && line[q] == '"') {
                    field += '"';
                    ++q;
                    continue;
                }
                break;
            }
            while (q < line.size() && IsBlank(line[q], separator)) ++q;
            if (q < line.size() && line[q] != separator) return false;
            at = q;
        } else {
            const size_t end = std::min(line.find(separator, at), line.size());
            field.assign(line.substr(at, end - at));
            at = end;
        }
        if (at >= line.size()) return true;
        ++at;                                    // past the separator
        if (fields.size() > limit) return true;  // too many already
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool ReadHeader(std::string_view line, Columns& columns, std::string& missing) {
    HeaderReading best;
    for (const char separator : kSeparators) {
        HeaderReading r = ReadNames(line, separator);
        if (r.named.size() > best.named.size()) best = std::move(r);
    }
    if (best.named.size() < 2) return false;
    if (best.named.count("wkt") != 0) best.named.insert("geometry");
    for (const ColumnName& c : kColumnNames) {
        if (c.needed && best.named.count(c.name) == 0) {
            missing = c.name;
            return true;
        }
    }
    columns = best.columns;
    return true;
}

}  // namespace tiger
