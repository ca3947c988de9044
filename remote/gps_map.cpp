/*
 * Keeps the GPS map in slot GPS_SLOT. OpenGpsMap creates its files when they are missing and opens
 * the map there. EmptyGpsMap resets the map's headers in memory and marks them dirty, and
 * WriteGpsMapHeaders then writes the dirty ones to disk. ClearGpsData runs these two in that order
 * once the GPS map is selected, and refuses a read-only map with a box.
 */
#include "remote/gps_map.h"

#include <cstring>

#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/remote_interface.h"
#include "texts/user_texts.h"

namespace {

void CopyName(char (&buffer)[256], const std::string& name) {
    Tools::CopyN(buffer, name.c_str(), sizeof buffer);
}

}  // namespace

std::string GpsMapBaseName() {
    return ProgramPath("GPS\\GPS");
}

void EmptyGpsMap(MapSet& mapSet) {
    // Any .MP1 record keeps the map exactly as it is, names and points included.
    if (mapSet.Mp1().Count() > 0) return;
    mapSet.Mp1().Header().SetBounds(0, 0, 0, 0);
    Mp3Header& names = mapSet.Mp3().Header();
    names.recordCount = 0;
    names.firstEditable = 0;
    names.boundaryHead = -1;
    Mp4Header& points = mapSet.Mp4().Header();
    points.recordCount = 0;
    points.sortedCount = 0;
    mapSet.Mp1().MarkHeaderDirty();
    mapSet.Mp3().MarkHeaderDirty();
    mapSet.Mp4().MarkHeaderDirty();
}

void WriteGpsMapHeaders(MapSet& mapSet) {
    if (mapSet.CurrentSlot() != MapSet::GPS_SLOT) return;
    if (mapSet.Mp1().HeaderDirty()) mapSet.Mp1().WriteHeader();
    if (mapSet.Mp3().HeaderDirty()) mapSet.Mp3().WriteHeader();
    if (mapSet.Mp4().HeaderDirty()) mapSet.Mp4().WriteHeader();
}

void RemoteInterface::OpenGpsMap(ProjectRecord& project, MapSet& mapSet) {
    if (project.remoteOn == 0) return;
    const std::string base = GpsMapBaseName();
    char name[256];
    if (!MapFile::Exists(base.c_str())) {
        platform::MakeDirectory(ProgramPath("GPS"));  // an existing folder is no error
        CopyName(name, base);
        mapSet.Create(name);
    }
    // A map already open in the GPS slot is not opened again, and the project is then not saved.
    if (mapSet.Names().IsUsed(MapSet::GPS_SLOT)) return;
    CopyName(name, base);
    mapSet.OpenMap(MapSet::GPS_SLOT, name);
    project.Save();
}

void RemoteInterface::ClearGpsData(MapSet& mapSet) {
    if (mapSet.IsMapReadOnly(MapSet::GPS_SLOT)) {
        ErrorBox(texts::kGpsMapEditProtected);
        return;
    }
    // SelectMap makes the GPS map current, which WriteGpsMapHeaders needs before it writes
    // anything; a failed selection changes nothing.
    if (!mapSet.SelectMap(MapSet::GPS_SLOT)) return;
    EmptyGpsMap(mapSet);
    WriteGpsMapHeaders(mapSet);
}
