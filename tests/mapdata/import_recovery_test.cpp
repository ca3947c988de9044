// A map that an import did not finish, as a crash, a kill or a power cut leaves it (its part files
// half written, the copies of the four files the import writes beside them, written here by
// hand): every way the programs open a map puts it back byte for byte from a whole set of copies
// and says so once; one that cannot be put back is not opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mapdata/import_copies.h"
#include "mapdata/map_set.h"
#include "platform/native_file.h"
#include "tests/mapdata/site_map.h"
#include "tests/mapdata/unfinished_import.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/import_copies_left.h"
#include "tests/support/map_fixture.h"
#include "tests/support/map_part_bytes.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ImportCopiesIn;

using testing_support::kMapParts;
using testing_support::PartBytes;

// The indexes in kMapParts of the part files an import writes.
constexpr size_t kMp1 = 0, kMp2 = 1, kMp3 = 2, kMp6 = 5;

const std::string kPutBack =
    "m: An import into this map did not finish; the map is as it was before that import.";

std::string CopyName(size_t part) {
    return std::string("m") + kMapParts[part] + ".before-import";
}

// The map "m" of SiteMap as an import that did not finish leaves it: each part file in
// `copied` has its copy from before the import beside it and more records written after it
// (lines, blocks, names and ZIP+4 records appended, their counts not yet in the headers); the
// others are as before (never written, or already renamed back by a put-back cut short).
// Gives the part files' bytes before the import.
std::vector<std::vector<uint8_t>> WriteHalfImportedMap(const std::vector<size_t>& copied) {
    testing_support::WriteMap("m", testing_support::SiteMap());
    const std::vector<std::vector<uint8_t>> before = PartBytes("m");
    for (const size_t part : copied) {
        testing_support::WriteFileBytes(CopyName(part), before[part]);
        testing_support::AppendFileText(std::string("m") + kMapParts[part],
                                        std::string(84, '\x7f'));
    }
    return before;
}

// The ways the programs open a map.
struct Opener {
    const char* name;
    std::function<int16_t()> open;
};

std::vector<Opener> Openers() {
    return {
        // vxmap's reading commands (header, tomap, tolatlong).
        {"MapFileOpenForReading",
         [] {
             MapFile map;
             char name[256] = "m";
             return map.Open(name, platform::GENERIC_READ, platform::FILE_SHARE_READ);
         }},
        // vxmap's writing commands (sort, index, import) and a map opened in a slot.
        {"OpenMapThenSelect",
         [] {
             MapSet set;
             char name[256] = "m";
             return static_cast<int16_t>(set.OpenMap(0, name) && set.SelectMap(0));
         }},
        // The map program: a project names the map in a slot, and the first redraw selects it.
        {"SelectTheSlotAProjectNamed",
         [] {
             MapSet set;
             set.Names().Set(0, "m");
             return set.SelectMap(0);
         }},
    };
}

struct CrashCase {
    const char* name;
    std::vector<size_t> copied;  // the part files whose copies are there
    bool putBack;                // the .MP1 copy is among them
};

class UnfinishedImportOpened : public testing::TestWithParam<CrashCase> {};

// With the .MP1 copy there, each opener puts the map back byte for byte, removes the copies and
// says so once; the next open finds nothing. Without it the part files are a whole map: it is
// opened as it is, the other copies left for the next import to remove.
TEST_P(UnfinishedImportOpened, IsPutBackOnceByEveryOpener) {
    const CrashCase& c = GetParam();
    for (const Opener& opener : Openers()) {
        SCOPED_TRACE(opener.name);
        const std::vector<std::vector<uint8_t>> before = WriteHalfImportedMap(c.copied);
        const std::vector<std::vector<uint8_t>> torn = PartBytes("m");
        testing_support::RecordingSeam seam;
        testing_support::NoticeRecorder notices;
        EXPECT_EQ(opener.open(), 1);
        EXPECT_EQ(notices.Take(),
                  c.putBack ? std::vector<std::string>{kPutBack} : std::vector<std::string>{});
        EXPECT_EQ(opener.open(), 1);
        EXPECT_TRUE(notices.Take().empty()) << "said once";
        EXPECT_TRUE(seam.TakeBoxTexts().empty());
        if (c.putBack) {
            testing_support::ExpectPartsAsBefore("m", before);
            EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{});
        } else {
            EXPECT_EQ(PartBytes("m"), torn);
            EXPECT_EQ(ImportCopiesIn().size(), c.copied.size());
        }
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            std::filesystem::remove_all(entry.path());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, UnfinishedImportOpened,
    testing::Values(
        // Killed while it wrote, or before its first write.
        CrashCase{"EveryCopyThere", {kMp2, kMp6, kMp3, kMp1}, true},
        // A put-back cut short after it had renamed the .MP2 and .MP6 copies back.
        CrashCase{"TwoCopiesRenamedBackAlready", {kMp3, kMp1}, true},
        CrashCase{"TheLinesCopyAlone", {kMp1}, true},
        // A whole import whose copies' removal was cut short after the .MP1 copy's.
        CrashCase{"NoLinesCopy", {kMp2, kMp6, kMp3}, false}),
    testing_support::CaseName());

// What cannot be written (no write bit: read-only for every user, root included) is not changed,
// not even put back: the map is not opened, and the opener says why, once per open.
struct ReadOnlyCase {
    const char* name;
    std::string path;
};

class UnfinishedImportReadOnly : public testing::TestWithParam<ReadOnlyCase> {
  protected:
    void TearDown() override { chmod(GetParam().path.c_str(), 0755); }
};

TEST_P(UnfinishedImportReadOnly, IsNotOpenedAndSaysWhy) {
    const std::filesystem::path folder = "maps";
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
    WriteHalfImportedMap({kMp2, kMp6, kMp3, kMp1});
    std::filesystem::current_path("..");
    const std::vector<std::vector<uint8_t>> torn = PartBytes("maps/m");
    ASSERT_EQ(chmod(GetParam().path.c_str(), 0555), 0);
    testing_support::RecordingSeam seam;
    testing_support::NoticeRecorder notices;
    MapSet set;
    char name[256] = "maps/m";
    EXPECT_EQ(set.OpenMap(0, name), 0);
    EXPECT_EQ(notices.Take(),
              std::vector<std::string>{
                  "maps/m: An import into this map did not finish, and the map cannot be put "
                  "back as it was before that import: its files or its folder cannot be "
                  "written. The map is not opened until they can be."});
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    EXPECT_EQ(PartBytes("maps/m"), torn);
    EXPECT_TRUE(std::filesystem::exists("maps/m.mp1.before-import"));
}

INSTANTIATE_TEST_SUITE_P(Paths, UnfinishedImportReadOnly,
                         testing::Values(ReadOnlyCase{"APartFile", "maps/m.mp3"},
                                         ReadOnlyCase{"TheLinesCopy", "maps/m.mp1.before-import"},
                                         ReadOnlyCase{"TheFolder", "maps"}),
                         testing_support::CaseName());

// Another program holds the map (an import still running holds it so): its copies are left
// alone, and the open fails as for any map held so.
TEST(UnfinishedImportHeld, ByAnotherProgramIsLeftAlone) {
    WriteHalfImportedMap({kMp2, kMp6, kMp3, kMp1});
    const std::vector<std::vector<uint8_t>> torn = PartBytes("m");
    platform::NativeFile importer;
    ASSERT_TRUE(importer.Open("m.mp1", platform::GENERIC_READ | platform::GENERIC_WRITE, 0,
                              platform::OPEN_EXISTING));
    testing_support::RecordingSeam seam;
    testing_support::NoticeRecorder notices;
    MapFile map;
    char name[256] = "m";
    EXPECT_EQ(map.Open(name, platform::GENERIC_READ, platform::FILE_SHARE_READ), 0);
    EXPECT_TRUE(notices.Take().empty());
    EXPECT_EQ(seam.TakeBoxTexts().size(), 1u) << "the open's own message of a map held";
    EXPECT_EQ(PartBytes("m"), torn);
    EXPECT_EQ(ImportCopiesIn().size(), 4u);
}

// A copy that does not go back (a folder stands in its place): the copies renamed back are back,
// the map is not opened, and the opener names the copies still to rename.
TEST(UnfinishedImportCopy, ThatDoesNotGoBackKeepsTheMapShut) {
    const std::vector<std::vector<uint8_t>> before = WriteHalfImportedMap({kMp2, kMp6, kMp3, kMp1});
    std::filesystem::remove(CopyName(kMp3));
    std::filesystem::create_directory(CopyName(kMp3));
    testing_support::RecordingSeam seam;
    testing_support::NoticeRecorder notices;
    MapFile map;
    char name[256] = "m";
    EXPECT_EQ(map.Open(name, platform::GENERIC_READ, platform::FILE_SHARE_READ), 0);
    EXPECT_EQ(notices.Take(), std::vector<std::string>{testing_support::kMp3CopyNotPutBack});
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    const std::vector<std::vector<uint8_t>> after = PartBytes("m");
    EXPECT_EQ(after[kMp2], before[kMp2]);
    EXPECT_EQ(after[kMp6], before[kMp6]);
    EXPECT_NE(after[kMp1], before[kMp1]) << "the lines stay while a copy is left";
}

}  // namespace
