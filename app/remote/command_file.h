// The command interpreter of the input file: a command file's "@" lines run the same functions
// as the menus and write their replies to the project's log file (LogMessage while g_InCommand
// is 1), each command closed by a line "@END".
//
// The loop, the argument reader and the table of the forty command words use no widgets
// (app/remote/command_file.cpp). The handlers are split by what they drive:
//   app/remote/command_file_search.cpp  address and point searches, coordinates, boxes, log, zoom
//                                (words 1 to 11);
//   app/remote/command_file_route.cpp   highlights, route stops, route and travel report (12 to
//   22); app/remote/command_file_view.cpp    map list, view, pictures, import, new maps and
//   Autoplace
//                                (23 to 40).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

class AddressSearch;

class CommandFile {
  public:
    // Every handler takes the command line (at most 79 characters, as read) and the stream of
    // the command file, from which it may read argument lines; 1 to go on, 0 to end the file
    // when the handler's word stops it.
    using Handler = int32_t (CommandFile::*)(const char* line, FILE* stream);

    struct Word {
        const char* word;  // compared without regard to case
        Handler handler;
        uint8_t stops;  // 1: a handler returning 0 ends the command file
    };

    // The forty command words in the order they are looked up (the first equal word runs).
    static const std::array<Word, 40> kWords;

    CommandFile();
    ~CommandFile();
    CommandFile(const CommandFile&) = delete;
    CommandFile& operator=(const CommandFile&) = delete;

    // How a run ended: at the end of the file (or a stopping handler), or on a read error of
    // the stream (the caller then keeps the file for the next tick).
    enum class End : uint8_t { Normal, ReadError };

    // Runs every command of the stream from its current position: lines whose first character
    // is "@" are commands, every other line is skipped. Each recognised or unknown command is
    // closed by "@END" in the log; g_InCommand is 1 from the word lookup to that line. A
    // request to end the program (platform::StopRequested) ends the run normally before the
    // next command.
    End Run(FILE* stream);

    // The next line of the stream (at most 79 characters) into buffer (at least 80 bytes): CR
    // and LF become blanks, leading and repeated blanks are removed. 0 at the end of the file
    // or on a read error (buffer empty), else 1; an empty line gives an empty buffer and 1.
    static uint8_t ReadArgumentLine(char* buffer, FILE* stream);

    // The index of the command word in kWords (case ignored), or -1.
    static int32_t FindWord(std::string_view word);

    // ---- Handlers, in the order of kWords ----
    int32_t OnAddress(const char* line, FILE* stream);
    int32_t OnAddressXy(const char* line, FILE* stream);
    int32_t OnLatLonToXy(const char* line, FILE* stream);
    int32_t OnXyToLatLon(const char* line, FILE* stream);
    int32_t OnCustomMenuOk(const char* line, FILE* stream);
    int32_t OnCustomMenuYesNo(const char* line, FILE* stream);
    int32_t OnPointSearchMenu(const char* line, FILE* stream);
    int32_t OnPointToXy(const char* line, FILE* stream);
    int32_t OnClearLogFile(const char* line, FILE* stream);
    int32_t OnGetZoom(const char* line, FILE* stream);
    int32_t OnHighlightPoints(const char* line, FILE* stream);
    int32_t OnAddToRoute(const char* line, FILE* stream);
    int32_t OnGetTravelReport(const char* line, FILE* stream);
    int32_t OnGetTravelReportOptions(const char* line, FILE* stream);
    int32_t OnPutTravelReportOptions(const char* line, FILE* stream);
    int32_t OnRouteCalculate(const char* line, FILE* stream);
    int32_t OnRouteAutosort(const char* line, FILE* stream);
    int32_t OnSetRouteSearchArea(const char* line, FILE* stream);
    int32_t OnRouteClearAll(const char* line, FILE* stream);
    int32_t OnRouteClearPath(const char* line, FILE* stream);
    int32_t OnGetRouteList(const char* line, FILE* stream);
    int32_t OnGetMapFileList(const char* line, FILE* stream);
    int32_t OnPutMapFileList(const char* line, FILE* stream);
    int32_t OnClearMapFileList(const char* line, FILE* stream);
    int32_t OnPrintMap(const char* line, FILE* stream);
    int32_t OnCopyImageToClipboard(const char* line, FILE* stream);
    int32_t OnClearHighlight(const char* line, FILE* stream);
    int32_t OnScrollMap(const char* line, FILE* stream);
    int32_t OnSetScrollRange(const char* line, FILE* stream);
    int32_t OnDrawMap(const char* line, FILE* stream);
    int32_t OnBringMapToTop(const char* line, FILE* stream);
    int32_t OnZoom(const char* line, FILE* stream);
    int32_t OnSaveScreenImage(const char* line, FILE* stream);
    int32_t OnRestoreScreenImage(const char* line, FILE* stream);
    int32_t OnSaveScreenImageToFile(const char* line, FILE* stream);
    int32_t OnSetImportPoints(const char* line, FILE* stream);
    int32_t OnImportPoints(const char* line, FILE* stream);
    int32_t OnCreateNewMapFile(const char* line, FILE* stream);
    int32_t OnAutoplace(const char* line, FILE* stream);

  private:
    // The address search of a run of "@ADDRESS_XY" commands: made at the first of them, it
    // serves every address of the run with one pick list, whose work file is made once and
    // emptied before each search. Any other command word ends the run first (the work file is
    // deleted), so that every temporary file is made under the name it would have had with a
    // search of its own for each address; so does the end of the command file.
    std::unique_ptr<AddressSearch> addressSearch_;
};

// Helpers that every handler file shares.
namespace command_file {

// The longest line the loop and ReadArgumentLine read at once, and their buffers' size.
inline constexpr int kLineChars = 79;
inline constexpr int kLineBuffer = kLineChars + 1;

// Word n (1-based) of the line, or from word n to the end with toEnd; empty when missing.
std::string WordOf(const char* line, int16_t n, bool toEnd = false);
// The number of blank- or tab-separated words of the line.
int16_t WordCount(const char* line);
// A word read as a decimal integer: 0 when missing or not a number.
int32_t NumberWord(const char* line, int16_t n);
// A flag word is on when its first character is "1".
bool FlagWord(const char* line, int16_t n);
// One reply line to the log (through LogMessage, so only while a command runs).
void Reply(std::string_view text);

}  // namespace command_file
