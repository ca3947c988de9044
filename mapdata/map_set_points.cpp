// Edits of the points of the current map and of their information entries, and the display
// name of a line.
#include <cstring>
#include <string>

#include "mapdata/info_entry_rewrite.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"

int16_t MapSet::DeletePoint(int32_t i) {
    DeletePointInfo(i);  // its failure shows only in its own result
    PointRecord point;
    if (!Mp4().Read(i, point)) return 0;  // no point there to mark
    NameRecord name;
    if (point.name >= 0 && point.name < Mp3().Count() && Mp3().Read(point.name, name)) {
        name.SetText("");
        Mp3().Write(point.name, name);
    }
    point.SetDeleted(true);
    return Mp4().Write(i, point);
}

int16_t MapSet::RenamePoint(const char* text, int32_t i) {
    PointRecord point;
    if (!Mp4().Read(i, point)) return 0;
    const int32_t oldIndex = point.name;
    NameRecord name;
    ReadNameOrEmpty(oldIndex, name);
    if (oldIndex >= 0 && name.EqualsText(text)) return 1;
    name.SetText(text);
    if (oldIndex >= 0 && oldIndex >= Mp3().Header().firstEditable) {
        return Mp3().Write(oldIndex, name) ? 1 : 0;
    }
    // The name belongs to the map as built (or the point has none): the point gets a name
    // record of its own in the editable part.
    if (oldIndex < 0) {
        name.kind = NameRecord::KIND_POINT;
        name.minX = name.maxX = point.x;
        name.minY = name.maxY = point.y;
    }
    name.firstItem = i;
    const int32_t newIndex = Mp3().Add(name, 1);
    if (newIndex < 0) return 0;
    point.name = newIndex;
    Mp4().Write(i, point);
    if (oldIndex >= 0) {
        NameRecord old;
        ReadNameOrEmpty(oldIndex, old);
        old.SetText("");
        Mp3().Write(oldIndex, old);
    }
    return 1;
}

int16_t MapSet::MovePoint(int32_t x, int32_t y, int32_t i) {
    PointRecord point;
    if (!Mp4().Read(i, point)) return 0;
    point.x = x;
    point.y = y;
    Mp1().Header().ExtendBounds(x, y);
    Mp1().MarkHeaderDirty();
    return Mp4().Write(i, point);
}

std::string MapSet::InfoBackupFileName() const {
    std::string path = InfoFileName();
    path.resize(path.size() - 4);  // ".MP5"
    return path + ".BAK";
}

int16_t MapSet::DeletePointInfo(int32_t i) {
    PointRecord point;
    if (!Mp4().Read(i, point)) return 0;
    const int32_t removed = point.infoEntry;
    if (removed < 0) return 1;
    if (!DeleteInfoEntry(removed)) return 0;
    point.infoEntry = -1;
    if (!Mp4().Write(i, point)) return 0;

    // The entries after the removed one moved down by one.
    const int32_t count = Mp4().Count();
    for (int32_t j = 0; j < count; ++j) {
        PointRecord other;
        if (!Mp4().Read(j, other)) return 0;
        if (other.IsDeleted() || other.infoEntry <= removed) continue;
        other.infoEntry = other.infoEntry - 1;
        if (!Mp4().Write(j, other)) return 0;
    }
    return 1;
}

int16_t MapSet::DeleteInfoEntry(int32_t n) {
    return info_entry_rewrite::DeleteEntry(InfoFileName(), InfoBackupFileName(), n);
}

int16_t MapSet::WriteInfoEntry(const char* textFile, int32_t n) {
    return info_entry_rewrite::WriteEntry(InfoFileName(), InfoBackupFileName(), textFile, n);
}

void MapSet::LineDisplayName(const LineRecord& line, char* out) {
    NameRecord name1;
    NameRecord name2;
    ReadNameOrEmpty(line.name1, name1);
    ReadNameOrEmpty(line.name2, name2);
    const std::string text1(name1.Text());
    const std::string text2(name2.Text());
    std::string composed;
    if (text1.empty() != text2.empty()) {
        composed = text1.empty() ? text2 : text1;
    } else {
        // The alphabetically later name first; equal names give name 2 first.
        const bool firstIsLater = name1.Compare(name2) > 0;
        const std::string& later = firstIsLater ? text1 : text2;
        const std::string& earlier = firstIsLater ? text2 : text1;
        composed = later + " (" + earlier + ")";
        composed.push_back('\0');
        Tools::CollapseBlanks(composed.data());
        composed.resize(std::strlen(composed.c_str()));
        if (composed.size() > 30) composed = composed.substr(0, 26) + "...";
    }
    Tools::CopyN(out, composed.c_str(), 30);
}
