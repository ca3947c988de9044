// The map list, view, picture, import and Autoplace commands (words 23 to 40 of
// CommandFile::kWords). The view commands act on the active map view and do nothing, without a
// reply, when there is none. Print, zoom and the picture slots post their messages: they take
// effect once the whole command file has run. Clipboard, highlight, scroll and draw send
// theirs and act at once.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/edit/autoplace_dlg.h"
#include "app/main_frame.h"
#include "app/remote/command_file.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/format_text.h"
#include "platform/gui/win_types.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "platform/stop_request.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "resources/vx32/vx32_resources.h"
#include "search/autoplacer.h"
#include "search/point_importer.h"
#include "texts/user_texts.h"

namespace {

using command_file::FlagWord;
using command_file::NumberWord;
using command_file::Reply;
using command_file::WordCount;
using command_file::WordOf;

// Slots are numbered 1 to 12 in the commands, 0 to 11 in the map set.
int16_t SlotOfWord(const char* line, int16_t n) {
    const int32_t number = NumberWord(line, n);
    if (number < 1 || number > MapSet::SLOTS) return -1;
    return static_cast<int16_t>(number - 1);
}

// The picture slots a command may use: A to O. Slot 0 is the view's own.
bool IsUserPictureSlot(int32_t slot) {
    return slot >= 1 && slot < ProjectRecord::kPictureSlots;
}

// The view's command `id`, run at once.
void SendViewCommand(CVexmoorView& view, int id) {
    view.SendMessage(platform::gui::WM_COMMAND, static_cast<platform::gui::WPARAM>(id));
}

// The main window restored when it is minimised, else shown, then put on top of the others.
void BringMainWindowToTop() {
    if (!g_MainFrame) return;
    if (g_MainFrame->isMinimized()) {
        g_MainFrame->showNormal();
    } else {
        g_MainFrame->show();
    }
    g_MainFrame->raise();
    g_MainFrame->activateWindow();
}

// A word read as a decimal number: 0 when missing or not a number.
double DecimalWord(const char* line, int16_t n) {
    const std::string word = WordOf(line, n);
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || !std::isfinite(value)) return 0.0;
    return value;
}

// The map base name of a command into a buffer the map set may change in place.
MapName MapNameOf(const std::string& text) {
    MapName name{};
    Tools::CopyN(name.text, text.c_str(), sizeof name.text);
    return name;
}

// The words of one argument line of "@SET_IMPORT_POINTS": 1 with the line, 0 when the file
// ended (the command ends silently), -1 when it has fewer words than needed (logged).
int ImportSettingsLine(char* buffer, FILE* stream, int16_t words) {
    if (!CommandFile::ReadArgumentLine(buffer, stream)) return 0;
    if (WordCount(buffer) < words) {
        ErrorBox(texts::kCommandDataMissing);
        return -1;
    }
    return 1;
}

int16_t FieldWord(const char* line, int16_t n) {
    return static_cast<int16_t>(NumberWord(line, n));
}

}  // namespace

int32_t CommandFile::OnGetMapFileList(const char*, FILE*) {
    for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot) Reply(g_MapSet.Names().Name(slot));
    return 1;
}

int32_t CommandFile::OnPutMapFileList(const char* line, FILE*) {
    if (WordCount(line) < 2) {
        ErrorBox(texts::kCommandDataMissing);
        return 1;
    }
    const int16_t slot = SlotOfWord(line, 2);
    if (slot < 0) return 1;
    std::string name = WordOf(line, 3, true);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    g_MapSet.CloseMap(slot);
    if (name.empty()) {
        g_MapSet.ResetCurrentSlot();
        g_Project.Save();
        return 1;
    }
    MapName buffer = MapNameOf(name);
    g_MapSet.OpenMap(slot, buffer.text);
    g_Project.Save();
    Reply(name);
    return 1;
}

int32_t CommandFile::OnClearMapFileList(const char*, FILE*) {
    g_MapSet.CloseAll();
    g_MapSet.ResetCurrentSlot();
    g_Project.Save();
    return 1;
}

int32_t CommandFile::OnPrintMap(const char* line, FILE*) {
    CVexmoorView* view = GetActiveMapView();
    if (!view) return 1;
    const bool withMenu = WordCount(line) < 2 || FlagWord(line, 2);
    view->PostMessage(
        platform::gui::WM_COMMAND,
        static_cast<platform::gui::WPARAM>(withMenu ? ID_FILE_PRINT : ID_FILE_PRINT_DIRECT));
    Reply(withMenu ? texts::kPrintMapWithMenu : texts::kPrintMapNoMenu);
    return 1;
}

int32_t CommandFile::OnCopyImageToClipboard(const char*, FILE*) {
    CVexmoorView* view = GetActiveMapView();
    if (!view) return 1;
    SendViewCommand(*view, ID_EDIT_COPY);
    Reply(texts::kImageSentToClipboard);
    return 1;
}

int32_t CommandFile::OnClearHighlight(const char*, FILE*) {
    CVexmoorView* view = GetActiveMapView();
    if (!view) return 1;
    SendViewCommand(*view, ID_CLEAR_SEARCH);
    Reply(texts::kHighlightCleared);
    return 1;
}

int32_t CommandFile::OnScrollMap(const char* line, FILE*) {
    struct Direction {
        const char* word;
        int command;
        std::string_view reply;
    };
    static constexpr Direction kDirections[] = {
        {"UP", ID_TOOL_SCROLL_UP, texts::kScrollUp},
        {"DOWN", ID_TOOL_SCROLL_DOWN, texts::kScrollDown},
        {"LEFT", ID_TOOL_SCROLL_LEFT, texts::kScrollLeft},
        {"RIGHT", ID_TOOL_SCROLL_RIGHT, texts::kScrollRight},
    };
    CVexmoorView* view = GetActiveMapView();
    if (!view) return 1;
    const std::string word = WordOf(line, 2);
    for (const Direction& direction : kDirections) {
        if (!platform::EqualsNoCase(word, direction.word)) continue;
        SendViewCommand(*view, direction.command);
        Reply(direction.reply);
        break;
    }
    return 1;
}

int32_t CommandFile::OnSetScrollRange(const char* line, FILE*) {
    const std::string word = WordOf(line, 2);
    if (platform::EqualsNoCase(word, "FULL")) {
        g_Project.halfStepScroll = 0;
        g_Project.Save();
        Reply(texts::kScrollFullScreen);
    } else if (platform::EqualsNoCase(word, "HALF")) {
        g_Project.halfStepScroll = 1;
        g_Project.Save();
        Reply(texts::kScrollHalfScreen);
    }
    return 1;
}

int32_t CommandFile::OnDrawMap(const char* line, FILE*) {
    CVexmoorView* view = GetActiveMapView();
    if (!view) return 1;
    const std::string word = WordOf(line, 2);
    if (word == "0") {
        SendViewCommand(*view, ID_DRAW_OVERALL_MAP);
        Reply(texts::kDrawOverallMap);
    } else if (word == "1") {
        SendViewCommand(*view, ID_UPDATE_SCREEN);
        Reply(texts::kUpdateMap);
    } else if (word == "2") {
        SendViewCommand(*view, ID_UPDATE_SCREEN_LABELS);
        Reply(texts::kUpdateMapLabelsOnly);
    }
    return 1;
}

int32_t CommandFile::OnBringMapToTop(const char*, FILE*) {
    BringMainWindowToTop();
    return 1;
}

int32_t CommandFile::OnZoom(const char* line, FILE*) {
    CVexmoorView* view = GetActiveMapView();
    if (!view) return 1;
    const int16_t words = WordCount(line);
    if (words == 5) {
        view->Transform().SetWindow(NumberWord(line, 2), NumberWord(line, 3), NumberWord(line, 4),
                                    NumberWord(line, 5));
    } else if (words == 4) {
        // Whole map units: the width, then each edge, truncated.
        const double x = NumberWord(line, 2);
        const double y = NumberWord(line, 3);
        const double width = std::trunc(g_Settings.units.DistanceToMap(DecimalWord(line, 4)));
        view->Transform().SetWindow(std::trunc(x - 0.5 * width), y, std::trunc(x + 0.5 * width), y);
    } else {
        return 1;
    }
    view->PostMessage(kMsgRedrawMap);
    return 1;
}

int32_t CommandFile::OnSaveScreenImage(const char* line, FILE*) {
    CVexmoorView* view = GetActiveMapView();
    if (!view || WordCount(line) < 3) return 1;
    const int32_t slot = NumberWord(line, 2);
    if (!IsUserPictureSlot(slot)) return 1;
    view->PostMessage(kMsgSavePictureSlot, static_cast<platform::gui::WPARAM>(slot));
    char* description = g_Project.pictures[slot].description;
    fixed_text::Set(description, sizeof g_Project.pictures[slot].description, WordOf(line, 3, true),
                    sizeof g_Project.pictures[slot].description - 1);
    g_Project.Save();
    return 1;
}

int32_t CommandFile::OnRestoreScreenImage(const char* line, FILE*) {
    BringMainWindowToTop();
    CVexmoorView* view = GetActiveMapView();
    if (!view || WordCount(line) < 2) return 1;
    const int32_t slot = NumberWord(line, 2);
    if (!IsUserPictureSlot(slot)) return 1;
    view->PostMessage(kMsgRestorePictureSlot, static_cast<platform::gui::WPARAM>(slot), 1);
    return 1;
}

int32_t CommandFile::OnSaveScreenImageToFile(const char* line, FILE*) {
    CVexmoorView* view = GetActiveMapView();
    if (!view || WordCount(line) < 2) return 1;
    view->SavePictureToFile(WordOf(line, 2, true));
    return 1;
}

int32_t CommandFile::OnSetImportPoints(const char*, FILE* stream) {
    char buffer[command_file::kLineBuffer];
    PointImportSettings settings{};
    settings.Clear();

    if (ImportSettingsLine(buffer, stream, 3) != 1) return 1;
    settings.nameField1 = FieldWord(buffer, 1);
    settings.nameField2 = FieldWord(buffer, 2);
    settings.nameField3 = FieldWord(buffer, 3);

    if (ImportSettingsLine(buffer, stream, 1) != 1) return 1;
    settings.typeField = FieldWord(buffer, 1);
    // The display type of imported points without one is taken at once.
    if (WordCount(buffer) >= 2) {
        fixed_text::Set(g_Project.importDisplayType, sizeof g_Project.importDisplayType,
                        WordOf(buffer, 2), sizeof g_Project.importDisplayType - 1);
    }

    if (ImportSettingsLine(buffer, stream, 4) != 1) return 1;
    settings.addressField = FieldWord(buffer, 1);
    settings.cityField = FieldWord(buffer, 2);
    settings.stateField = FieldWord(buffer, 3);
    settings.zipField = FieldWord(buffer, 4);

    if (ImportSettingsLine(buffer, stream, 4) != 1) return 1;
    settings.latitudeField = FieldWord(buffer, 1);
    settings.longitudeField = FieldWord(buffer, 2);
    settings.xField = FieldWord(buffer, 3);
    settings.yField = FieldWord(buffer, 4);

    if (ImportSettingsLine(buffer, stream, 3) != 1) return 1;
    settings.comment1Field = FieldWord(buffer, 1);
    settings.comment2Field = FieldWord(buffer, 2);
    settings.comment3Field = FieldWord(buffer, 3);

    if (ImportSettingsLine(buffer, stream, 1) != 1) return 1;
    settings.allFields = FlagWord(buffer, 1) ? 1 : 0;

    g_Project.pointImport = settings;
    g_Project.Save();
    return 1;
}

int32_t CommandFile::OnImportPoints(const char*, FILE* stream) {
    char file[command_file::kLineBuffer];
    char slotLine[command_file::kLineBuffer];
    if (!ReadArgumentLine(file, stream) || !ReadArgumentLine(slotLine, stream)) return 1;
    if (file[0] == '\0') {
        ErrorBox(texts::kEnterImportFileName);
        return 1;
    }
    const int16_t slot = SlotOfWord(slotLine, 1);
    if (slot < 0 || !g_MapSet.SelectMap(slot)) {
        ErrorBox(texts::kFileIndexNotValid);
        return 1;
    }
    int32_t lost = 0;
    PointImporter importer;
    const int32_t records = importer.ImportFile(
        file, g_Project.pointImport, g_MapSet, lost,
        fixed_text::Get(g_Project.importDisplayType, sizeof g_Project.importDisplayType));
    Reply(platform::FormatText(texts::kPointsLocatedFormat, static_cast<long>(records - lost)));
    Reply(platform::FormatText(texts::kLostPointsFormat, static_cast<long>(lost)));
    Reply(platform::FormatText(texts::kImportCountsFormat, static_cast<long>(records),
                               static_cast<long>(records - lost), static_cast<long>(lost)));
    return 1;
}

int32_t CommandFile::OnCreateNewMapFile(const char* line, FILE*) {
    const std::string base = WordOf(line, 2);
    // Without a name there is no map set to make (its files would be ".mp1" ... alone).
    if (base.empty() || MapFile::Exists(base.c_str())) return 1;
    MapName name = MapNameOf(base);
    g_MapSet.Create(name.text);
    return 1;
}

int32_t CommandFile::OnAutoplace(const char* line, FILE*) {
    if (WordCount(line) < 2) {
        ErrorBox(texts::kCommandDataMissing);
        return 1;
    }
    // A slot that cannot be selected would leave another map current, and Autoplace would move
    // that map's points.
    const int16_t slot = SlotOfWord(line, 2);
    if (slot < 0 || !g_MapSet.SelectMap(slot)) {
        ErrorBox(texts::kFileIndexNotValid);
        return 1;
    }
    Autoplacer placer = MakeAutoplacer();
    placer.Init();
    const uint8_t cancel = 0;
    // No Esc polling, but a request to end the program stops the pass between points.
    if (placer.Run(g_MapSet, &cancel, 1, [] { return platform::StopRequested(); }) != 1) return 1;
    int32_t searched = 0;
    int32_t found = 0;
    placer.GetCounts(searched, found);
    Reply(platform::FormatText(texts::kAutoplaceSearchedFormat, static_cast<long>(searched)));
    Reply(platform::FormatText(texts::kAutoplaceLocatedFormat, static_cast<long>(found)));
    Reply(platform::FormatText(texts::kAutoplaceRemainingFormat,
                               static_cast<long>(searched - found)));
    // The status written to the report file is read by the program that sent the command.
    g_ReportFile.Close();
    Reply(g_ReportFile.FileName());
    return 1;
}
