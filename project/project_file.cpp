// The project file (.PJ1) and the files that belong to it: reading, writing and opening a
// project, its label files (.PJ2, .PJ3) and its screen picture files.
#include <cstring>
#include <memory>
#include <string>

#include "labels/label_record.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/record_file_io.h"
#include "project/settings_record.h"
#include "project/whole_file.h"
#include "texts/user_texts.h"

namespace {

constexpr const char* kProjectExtension = ".PJ1";

// The path without a trailing extension (from its last '.', compared without regard to case).
std::string WithoutExtension(std::string_view path, const char* extension) {
    std::string base(path);
    Tools::StripExtension(base.data(), extension);
    base.resize(std::strlen(base.c_str()));
    return base;
}

bool NamesAFile(std::string_view path) {
    return !path.empty() && platform::PathExists(path);
}

// A file that exists but is neither of a project's size nor named as a project. It must never
// become the current project: the next save would overwrite it with a project.
bool IsForeignFile(std::string_view path) {
    return NamesAFile(path) && WithoutExtension(path, kProjectExtension).size() == path.size() &&
           FileSize(path) != static_cast<int64_t>(sizeof(ProjectRecord));
}

// An empty label file: the label file's header text and a record count of 0. Silent when it
// cannot be made (a project on read-only media shows no labels of its own).
void CreateLabelFile(const std::string& name) {
    unsigned char header[sizeof(RecordFileHeader)] = {};
    std::memcpy(header, LabelFile::kMagic, sizeof LabelFile::kMagic);
    platform::NativeFile file;
    if (file.Open(name, platform::GENERIC_READ | platform::GENERIC_WRITE, platform::FILE_SHARE_READ,
                  platform::CREATE_NEW)) {
        file.Write(header, sizeof header);
    }
}

std::string CurrentProjectPath() {
    return fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
}

}  // namespace

void ProjectRecord::Read(std::string_view path) {
    if (path.empty()) {
        SetDefaults();
        return;
    }
    auto loaded = std::make_unique<ProjectRecord>();
    switch (ReadRecordFile(path, loaded.get(), sizeof(ProjectRecord))) {
        case RecordRead::NotOpened:
            SetDefaults();
            return;
        case RecordRead::WrongSize:
            // A project of an older version: start afresh and remove everything of the old one.
            InfoBox(texts::kProjectFileCleared);
            SetDefaults();
            DeleteFiles(path);
            // The label files are bound to their paths without being made again: the first
            // label written creates its file, and none goes to the files of a project before.
            BindLabelFiles(path);
            return;
        case RecordRead::Failed:
            ErrorBox(texts::kProblemReadingProjectFile);
            SetDefaults();
            return;
        case RecordRead::Loaded:
            std::memcpy(static_cast<void*>(this), loaded.get(), sizeof(ProjectRecord));
            OpenLabelFiles(path);
            return;
    }
}

int16_t ProjectRecord::Write(std::string_view path) const {
    return WriteWholeFile(path, this, sizeof(ProjectRecord)) ? 1 : 0;
}

std::optional<std::string> ProjectRecord::Save() {
    for (int slot = 0; slot < kMapSlots; ++slot) {
        fixed_text::Set(mapList[slot], kPathSize, g_MapSet.Names().Name(slot), kPathSize - 1);
    }
    const std::string path = CurrentProjectPath();
    if (path.empty() || Write(path)) return std::nullopt;
    return path;
}

void ProjectRecord::OpenAtStart(std::string& path) {
    // A device, a pipe, a socket or a folder is never read (its size alone could wait for a
    // pipe's writer) and never becomes the current project, which a save would replace.
    const bool special = platform::IsSpecialFile(path);
    if (special) ErrorBox(texts::NotARegularFile(path));
    const bool foreign = !special && IsForeignFile(path);
    if (foreign) ErrorBox(texts::NotAProjectFile(path));
    if (special || foreign || !NamesAFile(path)) {
        path = ProgramPath("Default.PJ1");
        if (!platform::PathExists(path)) {
            SetDefaults();
            SetStatusText(texts::kCreatingNewProject, 0);
            Write(path);
        }
    }
    g_MapSet.CloseAll();
    Read(path);
    for (int slot = 0; slot < kMapSlots; ++slot) {
        g_MapSet.Names().Set(slot, fixed_text::Get(mapList[slot], kPathSize).c_str());
    }
    fixed_text::Set(g_Settings.projectPath, sizeof g_Settings.projectPath, path,
                    sizeof g_Settings.projectPath - 1);
    OpenMaps();
}

void ProjectRecord::OpenMaps() {
    for (int slot = 0; slot < kMapSlots; ++slot) {
        const std::string name = g_MapSet.Names().Name(slot);
        if (name.empty()) continue;
        if (!MapFile::Exists(name.c_str())) {
            ErrorBox(texts::MapFileNotFound(name));
            g_MapSet.CloseMap(slot);
            continue;
        }
        // A map that cannot be opened has been reported and emptied by the map set; the
        // slots after it are left as they are.
        if (!g_MapSet.SelectMap(slot)) break;
        if (g_MapSet.Mp1().Header().indexed == 0) {
            ErrorBox(texts::MapNeedsIndexing(name));
            g_MapSet.CloseMap(slot);
        }
    }
    Save();
}

void ProjectRecord::OpenLabelFiles(std::string_view path) {
    const std::string base = WithoutExtension(path, kProjectExtension);
    for (const char* extension : {".PJ2", ".PJ3"}) {
        const std::string name = base + extension;
        if (!platform::PathExists(name)) CreateLabelFile(name);
    }
    BindLabelFiles(path);
}

void ProjectRecord::BindLabelFiles(std::string_view path) {
    const std::string base = WithoutExtension(path, kProjectExtension);
    g_AutoLabelFile.OpenLabels(base + ".PJ2");
    g_UserLabelFile.OpenLabels(base + ".PJ3");
}

void ProjectRecord::DeleteFiles(std::string_view path) {
    const std::string base = WithoutExtension(path, kProjectExtension);
    for (const char* extension : {".PJ1", ".PJ2", ".PJ3"}) DeleteProjectFile(base, extension);
    for (int slot = 0; slot < kPictureSlots; ++slot) {
        for (const char* kind : {".BMP1", ".BMP2"}) {
            DeleteProjectFile(base, std::string(".Save") + static_cast<char>('@' + slot) + kind);
        }
    }
}

void PictureFileNames(int slot, std::string& name1, std::string& name2) {
    const std::string base = WithoutExtension(CurrentProjectPath(), kProjectExtension) + ".Save" +
                             static_cast<char>('@' + slot);
    name1 = base + ".bmp1";
    name2 = base + ".bmp2";
}

void DeleteProjectFile(std::string_view path, std::string_view extension) {
    const std::string ext(extension);
    const std::string name = WithoutExtension(path, ext.c_str()) + ext;
    if (platform::PathExists(name)) platform::RemoveFile(name);
}
