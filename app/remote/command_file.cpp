// The command loop of a command file, its argument reader and the table of the command words.
// No widgets: the handlers reach the map windows, and they live in the files named in
// command_file.h.
#include "app/remote/command_file.h"

#include <cstring>
#include <string>

#include "mapdata/tools.h"
#include "platform/decimal_int.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "platform/stop_request.h"
#include "search/address_search.h"
#include "texts/user_texts.h"

namespace {

// Cuts the line break that fgets leaves (a line cut at 79 characters has none).
void DropLineBreak(char* line) {
    line[std::strcspn(line, "\r\n")] = '\0';
}

}  // namespace

// clang-format off
const std::array<CommandFile::Word, 40> CommandFile::kWords = {{
    {"@ADDRESS", &CommandFile::OnAddress, 1},
    {"@ADDRESS_XY", &CommandFile::OnAddressXy, 1},
    {"@ADDRESS_SEARCH_MENU", &CommandFile::OnAddress, 1},
    {"@LATLON_2_XY", &CommandFile::OnLatLonToXy, 1},
    {"@XY_2_LATLON", &CommandFile::OnXyToLatLon, 1},
    {"@CUSTOM_MENU_OK", &CommandFile::OnCustomMenuOk, 0},
    {"@CUSTOM_MENU_YES_NO", &CommandFile::OnCustomMenuYesNo, 0},
    {"@POINT_SEARCH_MENU", &CommandFile::OnPointSearchMenu, 1},
    {"@POINT_2_XY", &CommandFile::OnPointToXy, 1},
    {"@CLEAR_LOG_FILE", &CommandFile::OnClearLogFile, 0},
    {"@GET_ZOOM", &CommandFile::OnGetZoom, 0},
    {"@HIGHLIGHT_POINTS", &CommandFile::OnHighlightPoints, 0},
    {"@ADD_TO_ROUTE", &CommandFile::OnAddToRoute, 1},
    {"@GET_TRAVEL_REPORT", &CommandFile::OnGetTravelReport, 0},
    {"@GET_TRAVEL_REPORT_OPTIONS", &CommandFile::OnGetTravelReportOptions, 0},
    {"@PUT_TRAVEL_REPORT_OPTIONS", &CommandFile::OnPutTravelReportOptions, 0},
    {"@ROUTE_CALCULATE", &CommandFile::OnRouteCalculate, 1},
    {"@ROUTE_AUTOSORT", &CommandFile::OnRouteAutosort, 1},
    {"@SET_ROUTE_SEARCH_AREA", &CommandFile::OnSetRouteSearchArea, 1},
    {"@ROUTE_CLEAR_ALL", &CommandFile::OnRouteClearAll, 1},
    {"@ROUTE_CLEAR_PATH", &CommandFile::OnRouteClearPath, 1},
    {"@GET_ROUTE_LIST", &CommandFile::OnGetRouteList, 1},
    {"@GET_MAP_FILE_LIST", &CommandFile::OnGetMapFileList, 0},
    {"@PUT_MAP_FILE_LIST", &CommandFile::OnPutMapFileList, 0},
    {"@CLEAR_MAP_FILE_LIST", &CommandFile::OnClearMapFileList, 0},
    {"@PRINT_MAP", &CommandFile::OnPrintMap, 0},
    {"@COPY_IMAGE_TO_CLIPBOARD", &CommandFile::OnCopyImageToClipboard, 0},
    {"@CLEAR_HIGHLIGHT", &CommandFile::OnClearHighlight, 0},
    {"@SCROLL_MAP", &CommandFile::OnScrollMap, 0},
    {"@SET_SCROLL_RANGE", &CommandFile::OnSetScrollRange, 0},
    {"@DRAW_MAP", &CommandFile::OnDrawMap, 0},
    {"@BRING_MAP_TO_TOP", &CommandFile::OnBringMapToTop, 0},
    {"@ZOOM", &CommandFile::OnZoom, 0},
    {"@SAVE_SCREEN_IMAGE", &CommandFile::OnSaveScreenImage, 0},
    {"@RESTORE_SCREEN_IMAGE", &CommandFile::OnRestoreScreenImage, 0},
    {"@SAVE_SCREEN_IMAGE_TO_FILE", &CommandFile::OnSaveScreenImageToFile, 0},
    {"@SET_IMPORT_POINTS", &CommandFile::OnSetImportPoints, 0},
    {"@IMPORT_POINTS", &CommandFile::OnImportPoints, 0},
    {"@CREATE_NEW_MAP_FILE", &CommandFile::OnCreateNewMapFile, 0},
    {"@AUTOPLACE", &CommandFile::OnAutoplace, 0},
}};
// clang-format on

CommandFile::CommandFile() = default;
CommandFile::~CommandFile() = default;

int32_t CommandFile::FindWord(std::string_view word) {
    for (size_t i = 0; i < kWords.size(); ++i) {
        if (platform::EqualsNoCase(word, kWords[i].word)) return static_cast<int32_t>(i);
    }
    return -1;
}

uint8_t CommandFile::ReadArgumentLine(char* buffer, FILE* stream) {
    buffer[0] = '\0';
    if (std::fgets(buffer, command_file::kLineBuffer, stream) == nullptr ||
        std::ferror(stream) != 0) {
        buffer[0] = '\0';
        return 0;
    }
    Tools::ReplaceChar(buffer, '\r', ' ');
    Tools::ReplaceChar(buffer, '\n', ' ');
    Tools::CollapseBlanks(buffer);
    return 1;
}

CommandFile::End CommandFile::Run(FILE* stream) {
    char line[command_file::kLineBuffer];
    for (;;) {
        // The program is asked to end: the commands left are not run, and the file goes as
        // after its last command.
        if (platform::StopRequested()) break;
        if (std::fgets(line, sizeof line, stream) == nullptr || std::ferror(stream) != 0) break;
        if (line[0] != '@') continue;
        DropLineBreak(line);

        g_InCommand = 1;
        const int32_t index = FindWord(command_file::WordOf(line, 1));
        if (index < 0 || kWords[static_cast<size_t>(index)].handler != &CommandFile::OnAddressXy) {
            addressSearch_.reset();
        }
        int32_t result = 1;
        if (index >= 0) result = (this->*kWords[static_cast<size_t>(index)].handler)(line, stream);
        command_file::Reply(texts::kCommandEnd);
        g_InCommand = 0;

        if (index >= 0 && kWords[static_cast<size_t>(index)].stops == 1 && result == 0) break;
    }
    addressSearch_.reset();
    // A read error (also one met by a handler that then stopped) keeps the file for the next
    // tick, which runs its commands again: the log says why.
    if (std::ferror(stream) != 0) {
        WriteLogLine(texts::kCommandFileReadError);
        return End::ReadError;
    }
    return End::Normal;
}

namespace command_file {

std::string WordOf(const char* line, int16_t n, bool toEnd) {
    std::string out(std::strlen(line) + 1, '\0');
    Tools::GetWord(line, out.data(), n, toEnd ? 1 : 0);
    out.resize(std::strlen(out.c_str()));
    return out;
}

int16_t WordCount(const char* line) {
    return Tools::CountWords(line);
}

int32_t NumberWord(const char* line, int16_t n) {
    const std::string word = WordOf(line, n);
    size_t end = 0;
    return platform::ReadLeadingInt32(word, end).value_or(0);
}

bool FlagWord(const char* line, int16_t n) {
    return WordOf(line, n).starts_with('1');
}

void Reply(std::string_view text) {
    LogMessage(text);
}

}  // namespace command_file
