/*
 * Runs the Files dialog and the file commands shared with other dialogs. Each button object holds
 * its slot number and a back pointer to the dialog. A click pops a command list, runs the chosen
 * command against g_MapSet and g_Project, and ends with the dialog repainting every button.
 * Commands that change the map list save the project at once. ChooseFile wraps the platform file
 * dialog, and SelectMapInUse lets the user pick one of the open maps.
 */
#include "app/files/files_dlg.h"

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "app/files/map_install.h"
#include "app/files/map_reports.h"
#include "app/message_loop.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "picklist/pick_list_dlg.h"
#include "platform/messages.h"
#include "platform/modal_seam.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "texts/user_texts.h"

namespace {

constexpr std::string_view kMapExtension = "mp1";
constexpr std::string_view kArchiveExtension = "zip";
constexpr std::string_view kProjectExtension = "PJ1";
// Room for 49 characters of a map name in a pick list item, plus its terminator.
constexpr size_t kPickedNameLength = 49;

// Both enums follow the order of the popup items built in the OnClicked handlers, and the index
// PopupChoose returns is matched against them.
enum MapSlotCommand { kMapNew, kMapOpen, kMapClose, kMapInformation, kMapInstall, kMapDelete };
enum ProjectCommand {
    kProjectNew,
    kProjectOpen,
    kProjectInformation,
    kProjectClear,
    kProjectDelete
};

// A map name in a buffer of 256, as the map set takes it.
struct MapNameBuffer {
    // Copies at most 255 characters of the name, since the limit given to fixed_text::Set is one
    // less than the buffer.
    explicit MapNameBuffer(std::string_view name) {
        fixed_text::Set(text, sizeof text, name, sizeof text - 1);
    }
    char text[256];
};

std::string MapBaseName(std::string_view path) {
    MapNameBuffer base(path);
    Tools::StripMapExtension(base.text);
    return base.text;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    return std::filesystem::equivalent(platform::ResolvePath(a), platform::ResolvePath(b), ec);
}

// Two spellings of one map's base name: equal without regard to case, or naming the same
// .mp1 file (a relative and an absolute path).
bool SameMap(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0 || SameFile(a + ".mp1", b + ".mp1");
}

std::string CurrentProjectPath() {
    return fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
}

void SetCurrentProjectPath(std::string_view path) {
    fixed_text::Set(g_Settings.projectPath, sizeof g_Settings.projectPath, path,
                    sizeof g_Settings.projectPath - 1);
}

// Deletes path, less the extension when it ends in it, + the extension, when it exists.
void DeletePartFile(std::string_view path, const char* extension) {
    // Example: base City with .MP3 removes City.MP3 when it exists; a missing file is not an
    // error.
    MapNameBuffer name(path);
    Tools::StripExtension(name.text, extension);
    const std::string file = std::string(name.text) + extension;
    if (platform::PathExists(file)) platform::RemoveFile(file);
}

}  // namespace

std::optional<std::string> ChooseFile(int open, std::string_view title, std::string_view filter,
                                      std::string_view extension) {
    platform::FileDialogRequest request;
    request.open = open;
    request.title = title;
    request.filter = filter;
    request.defaultExtension = extension;
    // A cancelled dialog and an empty file name are treated alike.
    if (platform::Seam().FileDialog(request) != platform::IDOK || request.fileName.empty()) {
        return std::nullopt;
    }
    std::string path = request.fileName;
    // Longer paths are cut to kMaxPath characters.
    if (path.size() > kMaxPath) path.resize(kMaxPath);
    return path;
}

CFilesDlg::CFilesDlg(platform::gui::CWnd* parent) : CDialog(IDD_FILES, parent) {
    using platform::gui::BN_CLICKED;
    OnControl(IDC_FILES_PROJECT, BN_CLICKED, [this] { project_.OnClicked(); });
    // Each handler captures its own slot number by value, so button n always reaches mapSlots_[n].
    for (uint16_t slot = 0; slot < kFilesMapSlots; ++slot) {
        OnControl(IDC_FILES_MAP_SLOT[slot], BN_CLICKED,
                  [this, slot] { mapSlots_[slot].OnClicked(); });
    }
    OnControl(IDC_FILES_CLOSE_ALL, BN_CLICKED, [this] { OnCloseAllMaps(); });
}

bool CFilesDlg::OnInitDialog() {
    // Subclass gives every button its slot and this dialog before any click can arrive; OnPaint
    // then fills the button texts.
    project_.Subclass(this);
    for (uint16_t slot = 0; slot < kFilesMapSlots; ++slot) mapSlots_[slot].Subclass(slot, this);
    OnPaint();
    return true;
}

void CFilesDlg::OnPaint() {
    SetDlgItemText(IDC_FILES_PROJECT, CurrentProjectPath());
    for (uint16_t slot = 0; slot < kFilesMapSlots; ++slot) {
        SetDlgItemText(IDC_FILES_MAP_SLOT[slot], g_MapSet.Names().Name(static_cast<int16_t>(slot)));
    }
}

void CFilesDlg::OnCloseAllMaps() {
    // Loops over all MapSet::SLOTS, more than the buttons shown. Then it resets the current slot
    // and saves the project once.
    for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot) g_MapSet.CloseMap(slot);
    g_MapSet.ResetCurrentSlot();
    g_Project.Save();
    OnPaint();
}

// ---- Map slots ----

void CMapSlotButton::OnClicked() {
    const std::vector<std::string> items = {
        std::string(texts::kMapSlotNew),     std::string(texts::kMapSlotOpen),
        std::string(texts::kMapSlotClose),   std::string(texts::kMapSlotInformation),
        std::string(texts::kMapSlotInstall), std::string(texts::kMapSlotDelete)};
    // An index outside the enum, such as a dismissed popup, runs nothing. The dialog is repainted
    // in every case.
    switch (PopupChoose(items)) {
        case kMapNew:
            OnNew();
            break;
        case kMapOpen:
            OnOpen();
            break;
        case kMapClose:
            OnClose();
            break;
        case kMapInformation:
            ShowMapInformation(static_cast<int16_t>(slot_));
            break;
        case kMapInstall:
            OnInstall();
            break;
        case kMapDelete:
            OnDelete();
            break;
        default:
            break;
    }
    dialog_->OnPaint();
}

void CMapSlotButton::CheckIndexed() {
    const auto slot = static_cast<int16_t>(slot_);
    // If the map cannot be selected, it stays in its slot without the index check.
    if (!g_MapSet.SelectMap(slot)) return;
    if (g_MapSet.Mp1().Header().indexed == 0) {
        ErrorBox(texts::kMapNotIndexed);
        g_MapSet.CloseMap(slot);
        g_Project.Save();
    }
}

void CMapSlotButton::OnNew() {
    const auto path = ChooseFile(0, texts::kCreateMapTitle, texts::kMapFileFilter, kMapExtension);
    if (!path) return;
    const auto slot = static_cast<int16_t>(slot_);
    // An existing map of that name is opened, never overwritten.
    if (!MapFile::Exists(MapBaseName(*path).c_str())) {
        MapNameBuffer name(*path);
        if (!g_MapSet.Create(name.text)) return;
    }
    MapNameBuffer name(*path);
    // The project is saved with the slot's new map before that map is selected.
    g_MapSet.OpenMap(slot, name.text);
    g_Project.Save();
    g_MapSet.SelectMap(slot);
}

void CMapSlotButton::OnOpen() {
    const auto path = ChooseFile(1, texts::kOpenMapTitle, texts::kMapFileFilter, kMapExtension);
    if (!path) return;
    const auto slot = static_cast<int16_t>(slot_);
    // The slot is emptied before the new map goes in, and the index check afterwards may empty it
    // again.
    g_MapSet.CloseMap(slot);
    MapNameBuffer name(*path);
    g_MapSet.OpenMap(slot, name.text);
    g_Project.Save();
    CheckIndexed();
}

void CMapSlotButton::OnClose() {
    g_MapSet.CloseMap(static_cast<int16_t>(slot_));
    g_MapSet.ResetCurrentSlot();
    g_Project.Save();
}

void CMapSlotButton::OnInstall() {
    const auto archive =
        ChooseFile(1, texts::kInstallMapTitle, texts::kMapArchiveFilter, kArchiveExtension);
    if (!archive) return;
    // The script would read a device or a pipe for ever: only a regular file is unpacked.
    if (platform::IsSpecialFile(*archive)) {
        ErrorBox(texts::NotARegularFile(*archive));
        return;
    }
    // The script's own failures are its to report; what counts is the map it leaves.
    RunInstallScript(*archive);
    // Only a yes answer (1) puts the installed map into this slot, replacing whatever it held.
    if (AskYesNo(texts::kUseMapNow) != 1) return;
    const auto slot = static_cast<int16_t>(slot_);
    g_MapSet.CloseMap(slot);
    // The map's name comes from the archive's file name, not from anything the script reports.
    MapNameBuffer name(InstalledMapName(*archive));
    g_MapSet.OpenMap(slot, name.text);
    g_Project.Save();
    CheckIndexed();
}

void CMapSlotButton::OnDelete() {
    const auto path = ChooseFile(1, texts::kDeleteMapTitle, texts::kMapFileFilter, kMapExtension);
    if (!path) return;
    // The chosen file is reduced to its base name, which both the slot comparison and the part
    // file names use.
    const std::string base = MapBaseName(*path);
    if (AskYesNo(texts::kDeleteMapWarning) != 1) return;
    // Every slot that holds the same map is closed, saved and repainted before the files are
    // removed, so a map open in two slots is closed in both.
    for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot) {
        const std::string name = g_MapSet.Names().Name(slot);
        if (name.empty() || !SameMap(name, base)) continue;
        g_MapSet.CloseMap(slot);
        g_MapSet.ResetCurrentSlot();
        g_Project.Save();
        dialog_->OnPaint();
    }
    // Each part file is removed only if it exists, so a map lacking some parts is still deleted.
    for (const char* extension : {".MP1", ".MP2", ".MP3", ".MP4", ".MP5", ".MP6"}) {
        DeletePartFile(base, extension);
    }
}

// ---- The project ----

void CProjectButton::OnClicked() {
    const std::vector<std::string> items = {
        std::string(texts::kProjectNew), std::string(texts::kProjectOpen),
        std::string(texts::kProjectInformation), std::string(texts::kProjectClear),
        std::string(texts::kProjectDelete)};
    // The returned index is matched against ProjectCommand in the same way as the map slot popup;
    // any other index runs nothing.
    switch (PopupChoose(items)) {
        case kProjectNew:
            OnNew();
            break;
        case kProjectOpen:
            OnOpen();
            break;
        case kProjectInformation:
            ShowProjectInformation();
            break;
        case kProjectClear:
            OnClear();
            break;
        case kProjectDelete:
            OnDelete();
            break;
        default:
            break;
    }
    dialog_->OnPaint();
}

void CProjectButton::OnNew() {
    const auto path =
        ChooseFile(0, texts::kCreateProjectTitle, texts::kProjectFileFilter, kProjectExtension);
    if (!path) return;
    // Switching the path first is what makes the following Save write to the new file.
    SetCurrentProjectPath(*path);
    for (ScreenPictureSlot& picture : g_Project.pictures) picture.Clear();
    // The record with the current maps, styles and settings, under the new name.
    g_Project.Save();
    // The label files are opened for the new path after its record has been saved.
    ProjectRecord::OpenLabelFiles(*path);
}

void CProjectButton::OnOpen() {
    auto path =
        ChooseFile(1, texts::kOpenProjectTitle, texts::kProjectFileFilter, kProjectExtension);
    if (!path) return;
    g_Project.OpenAtStart(*path);
}

void CProjectButton::OnClear() {
    if (AskYesNo(texts::kClearProjectQuestion) != 1) return;
    g_Project.SetDefaults();
    // The maps are closed: the map list on disk follows at once, as with every other change.
    g_Project.Save();
}

void CProjectButton::OnDelete() {
    const auto path =
        ChooseFile(1, texts::kDeleteProjectTitle, texts::kProjectDeleteFilter, kProjectExtension);
    if (!path) return;
    if (AskYesNo(texts::kDeleteProjectWarning) != 1) return;
    const std::string current = CurrentProjectPath();
    // The current project is matched either by spelling without regard to case or by resolving
    // both paths to one file. An empty current path never matches.
    if (!current.empty() &&
        (strcasecmp(path->c_str(), current.c_str()) == 0 || SameFile(*path, current))) {
        // The current project is forgotten, reset to defaults and saved, with the current slot
        // reset, before its files go.
        SetCurrentProjectPath("");
        g_Project.SetDefaults();
        dialog_->OnPaint();
        g_MapSet.ResetCurrentSlot();
        g_Project.Save();
    }
    // The chosen project's files are removed whether or not it was the current one.
    ProjectRecord::DeleteFiles(*path);
}

int16_t SelectMapInUse(std::string& name) {
    CPickListDlg list;
    list.SetTitle(texts::kSelectMapTitle);
    // Only the shown slots are offered, and empty ones are skipped. The slot rides in the item's
    // tail so it comes back with the chosen item.
    for (int16_t slot = 0; slot < kFilesMapSlots; ++slot) {
        const std::string_view map = g_MapSet.Names().Name(slot);
        if (map.empty()) continue;
        PickListItem item{};
        fixed_text::Set(item.text, kPickedNameLength + 1, map, kPickedNameLength);
        item.SetTailSlot(static_cast<uint16_t>(slot));
        list.Add(&item);
    }
    PickListItem chosen{};
    // Any result from Choose other than 1 counts as no choice.
    if (list.Choose(&chosen) != 1) return -1;
    // The name returned is the one stored in the item, at most 49 characters, so a longer map name
    // comes back cut.
    name = fixed_text::Get(chosen.text, kPickedNameLength + 1);
    return static_cast<int16_t>(chosen.TailSlot());
}
