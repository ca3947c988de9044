// libFuzzer target of the point import: any bytes as an import file, read into a new map, which
// must stay consistent.
#include "tests/fuzz/import_points_fuzz.h"

#include <cstdio>
#include <string>

#include "mapdata/map_set.h"
#include "project/point_import_settings.h"
#include "search/point_importer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A relative name, so the file lands in the current folder, which LLVMFuzzerInitialize makes a
// fresh one for the libFuzzer run.
constexpr const char* kImportFile = "fuzz-points.txt";
constexpr const char* kMap = "fuzz-points";

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "import_points_fuzz", what);
}

// Reads every point from 0 to records-1, so a point the count claims but that cannot be read also
// fails.
void CheckMap(MapSet& set, int32_t records) {
    Check(set.Mp4().Count() == records, "the point count is not the number of records");
    const int32_t names = set.Mp3().Count();
    const int32_t entries = set.CountInfoEntries();
    Check(entries >= 0, "the information text cannot be read");
    int32_t withEntry = 0;
    PointRecord point;
    for (int32_t i = 0; i < records; ++i) {
        Check(set.Mp4().Read(i, point) == 1, "a point cannot be read");
        Check(point.name >= 0 && point.name < names, "a point name outside the name file");
        // -1 is a point without an entry; any other value must index an entry of the text.
        Check(point.infoEntry >= -1 && point.infoEntry < entries, "an entry outside the text");
        if (point.infoEntry >= 0) ++withEntry;
    }
    // Only counts are compared: with 3 entries in the text, exactly 3 points must carry an entry
    // index.
    Check(withEntry == entries, "information entries without their point");
}

}  // namespace

namespace testing_support {

ImportPointsResult ImportPointsOnce(const uint8_t* data, size_t size) {
    WriteFuzzInput(kImportFile, data, size, "import_points_fuzz");
    // Deletes the six part files of any earlier run so that Create starts from an empty map; a
    // failing remove of a missing file is ignored.
    for (const char* extension : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        std::remove((std::string(kMap) + extension).c_str());
    }
    {
        MapFile map;
        char name[256] = "fuzz-points";
        Check(map.Create(name) == 1, "cannot create the map");
    }
    MapSet set;
    char name[256] = "fuzz-points";
    Check(set.OpenMap(0, name) == 1 && set.SelectMap(0) == 1, "cannot open the map");
    PointImportSettings settings{};
    settings.Clear();
    // n runs over the list in order, so nameField1 gets 1 and comment3Field gets 15, the numbering
    // the header gives.
    int16_t n = 1;
    for (int16_t* field :
         {&settings.nameField1, &settings.nameField2, &settings.nameField3, &settings.typeField,
          &settings.addressField, &settings.cityField, &settings.stateField, &settings.zipField,
          &settings.xField, &settings.yField, &settings.latitudeField, &settings.longitudeField,
          &settings.comment1Field, &settings.comment2Field, &settings.comment3Field}) {
        *field = n++;
    }
    ImportPointsResult result;
    PointImporter importer;
    result.records = importer.ImportFile(kImportFile, settings, set, result.lost, "user");
    // A lost count is part of the records read, so it can be neither negative nor larger than
    // them.
    Check(result.lost >= 0 && result.lost <= result.records, "more lost points than records");
    CheckMap(set, result.records);
    // The set is closed before the next run deletes its part files.
    set.Close();
    return result;
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own, so that its files meet nobody else's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::ImportPointsOnce(data, size);
    return 0;
}
