/*
 * Moves the installation settings between memory and "Vx32.set" in the program folder. Read takes
 * the file only when it holds exactly this record; otherwise it falls back to SetDefaults. Write
 * saves the whole record at once.
 */
#include "project/settings_record.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/path_resolver.h"
#include "project/program_folders.h"
#include "project/record_file_io.h"
#include "project/whole_file.h"
#include "styles/colour_table.h"

SettingsRecord g_Settings{};

void SettingsRecord::SetDefaults() {
    backgroundColor = g_ColorTable[17];
    reserved14 = 1;
    addressOffset = 50.0;
    std::memset(reserved24, 0, sizeof reserved24);
    std::memset(projectPath, 0, sizeof projectPath);
    std::memset(reserved328, 0, sizeof reserved328);
    reserved392 = 1.0;
    std::memset(textViewer, 0, sizeof textViewer);
    // Copies the 11 characters without their NUL; the memset just before it supplies the
    // terminator.
    std::memcpy(textViewer, "Notepad.exe", 11);
    reserved672 = 0;
    reserved673 = 1;
    reserved674 = 0;
    reserved676 = 1;
    redrawOnResize = 1;
    quickDraw = 1;
    reserved679 = 0;
}

void SettingsRecord::Read() {
    SettingsRecord loaded;
    if (ReadRecordFile(ProgramPath(kFileName), &loaded, sizeof loaded) != RecordRead::Loaded) {
        SetDefaults();
        return;
    }
    *this = loaded;
    // Forces a terminator into the last byte, so PathExists gets a bounded string even when the
    // file's 256 path bytes hold no NUL.
    projectPath[sizeof projectPath - 1] = '\0';
    if (!platform::PathExists(projectPath)) std::memset(projectPath, 0, sizeof projectPath);
}

std::optional<std::string> SettingsRecord::Write() const {
    const std::string path = ProgramPath(kFileName);
    if (WriteWholeFile(path, this, sizeof *this)) return std::nullopt;
    return path;
}
