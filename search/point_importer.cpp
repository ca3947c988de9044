/*
 * Imports a comma-separated file into the current map as points. ImportFile opens the map's
 * ImportPoint writer and the TextFile, then takes one record at a time by its starting offset.
 * ImportRecord reads the chosen fields of that record by number through ReadFieldAt and sets type,
 * position, information lines, name and latitude/longitude on point_ before adding it. Because
 * ImportRecord moves the file position, ImportFile seeks back to the record's start and skips its
 * fields to reach the next record. infoLines_ counts the information lines written for the current
 * point so that gaps can be padded.
 */
#include "search/point_importer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "mapdata/lambert_projection.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/decimal_int.h"
#include "platform/messages.h"
#include "platform/stop_request.h"
#include "project/point_import_settings.h"
#include "texts/user_texts.h"

namespace {

// A decimal integer after leading blanks, with an optional sign; 0 without digits or when it
// does not fit 32 bits.
int32_t ReadInt32(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return 0;
    size_t end = 0;
    return platform::ReadLeadingInt32(std::string_view(text).substr(start), end).value_or(0);
}

}  // namespace

int32_t PointImporter::ImportFile(std::string_view path, const PointImportSettings& settings,
                                  MapSet& mapSet, int32_t& lostCount,
                                  std::string_view defaultType) {
    // The settings are only borrowed for the length of this call; ImportRecord reads them through
    // settings_.
    settings_ = &settings;
    infoLines_ = 0;
    defaultType_ = defaultType;
    if (!point_.Open(mapSet)) return 0;
    const std::string name(path);
    if (!Tools::FileExists(name.c_str())) {
        point_.Close();
        ErrorBox(texts::ImportFileNotFound(name));
        return 0;
    }
    file_.SetFieldLimit(kFieldLimit);
    if (!file_.Open(name, "rb", platform::OpenRule::RegularOnly)) {
        point_.Close();
        return 0;
    }
    int32_t records = 0;
    char buffer[TextFile::kLimit + 1];
    for (;;) {
        // The program is asked to end: the points so far stay, the rest is left.
        if (platform::StopRequested()) break;
        const int32_t start = file_.Tell();
        // ReadField gives 0 at the end of the file; otherwise this first field marks a new record,
        // whose start offset is kept above.
        if (file_.ReadField(buffer) == 0) break;
        point_.Reset();
        infoLines_ = 0;
        ++records;
        // lostCount is added to and never reset, so a caller can total several files.
        if (ImportRecord(start)) ++lostCount;
        // On to the next record: past every field of this one.
        file_.Seek(start);
        // ReadField gives 1 while more fields of the same record follow, so the loop stops after
        // the record's last field, at the next record's start.
        while (file_.ReadField(buffer) == 1) {
        }
    }
    file_.Close();
    point_.Close();
    return records;
}

bool PointImporter::Field(int16_t n, int32_t offset, std::string& field) {
    field.clear();
    if (n <= 0) return false;
    char buffer[TextFile::kLimit + 1];
    if (!file_.ReadFieldAt(n, buffer, offset)) return false;
    field = buffer;
    return true;
}

void PointImporter::WriteInfoLineAt(int line, std::string_view text) {
    while (infoLines_ + 1 < line) {
        point_.WriteInfoLine(" ");
        ++infoLines_;
    }
    point_.WriteInfoLine(text);
    ++infoLines_;
}

bool PointImporter::ImportRecord(int32_t offset) {
    const PointImportSettings& s = *settings_;
    std::string field;

    point_.SetTypeCode(Field(s.typeField, offset, field) ? field : defaultType_);

    int32_t x = 0;
    int32_t y = 0;
    if (Field(s.xField, offset, field)) x = ReadInt32(field);
    if (Field(s.yField, offset, field)) y = ReadInt32(field);
    point_.SetPosition(x, y);

    const std::array<int16_t, 7> infoFields = {s.addressField, s.cityField,     s.stateField,
                                               s.zipField,     s.comment1Field, s.comment2Field,
                                               s.comment3Field};
    for (size_t line = 0; line < infoFields.size(); ++line) {
        if (Field(infoFields[line], offset, field)) {
            WriteInfoLineAt(static_cast<int>(line) + 1, field);
        }
    }

    std::string name;
    for (const int16_t n : {s.nameField1, s.nameField2, s.nameField3}) {
        if (!Field(n, offset, field)) continue;
        std::vector<char> text(field.begin(), field.end());
        text.push_back('\0');
        // CollapseBlanks works on a writable NUL-terminated copy; the first name that is not empty
        // after it wins, else the name stays empty.
        Tools::CollapseBlanks(text.data());
        name = text.data();
        if (!name.empty()) break;
    }
    point_.SetName(name);

    double lat = 0.0;
    double lon = 0.0;
    // A latitude or longitude that does not parse counts as 0, the same as a missing field.
    if (Field(s.latitudeField, offset, field) &&
        !LambertProjection::ParseDegrees(field.c_str(), lat)) {
        lat = 0.0;
    }
    if (Field(s.longitudeField, offset, field) &&
        !LambertProjection::ParseDegrees(field.c_str(), lon)) {
        lon = 0.0;
    }
    point_.SetLatLong(lat, lon);

    if (s.allFields == 1) {
        file_.Seek(offset);
        char buffer[TextFile::kLimit + 1];
        for (int32_t n = 1;; ++n) {
            const int16_t result = file_.ReadField(buffer);
            if (result == 0) break;
            if (!s.IsInfoField(n))
                WriteInfoLineAt(std::max<int>(infoLines_, kAddressLines) + 1, buffer);
            // A result other than 1 means this was the record's last field.
            if (result != 1) break;
        }
    }

    point_.AddToMap();
    // Lost also when latitude and longitude were given but the map's projection could not place
    // them: the point is at (0, 0) all the same.
    const bool lost = point_.Point().x == 0 || point_.Point().y == 0;
    SetStatusText(point_.Name(), 0);
    return lost;
}
