// The report file: multi-line results (search logs, Autoplace status, map and project
// information, the travel report, help topics) are written into one temporary text file in the
// start folder and shown by the settings' text display program (or the program's own text
// window). Every report begins with Reset; Show closes the file and shows it without waiting
// for the viewer. The file is deleted when the program ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mapdata/text_file.h"

class ReportFile {
  public:
    static constexpr size_t kTitleLimit = 99;
    static constexpr size_t kLineLimit = 149;

    // Delete on close: the destructor removes the file.
    ReportFile() { text_.SetDeleteOnClose(1); }

    // At main-frame creation: chooses the file name in the start folder and opens it empty
    // ("wb+"). A file that cannot be made gives "Can't open file: %s" once; reports then have
    // nowhere to go. 1 on success.
    int16_t Open();
    // Empties the file (deleted and opened again under the same name), the title and the line
    // count.
    void Reset();
    // Keeps the text as the title (at most 99 characters) and writes it as a line.
    void AddTitle(std::string_view text);
    // Writes the text (at most 149 characters; a longer text is cut) and CR LF; counts it.
    // 1 when the line was written, 0 when it could not be.
    int16_t AddLine(std::string_view text);
    // Closes the file and shows it with the text display program, or in the program's own text
    // window where that program is not found here (report/text_viewer.h); nothing is written
    // until the next Reset.
    void Show();
    // Closes the file, so that another program reads every line written; nothing is written
    // until the next Reset.
    void Close();

    const std::string& FileName() const { return fileName_; }
    const std::string& Title() const { return title_; }
    uint32_t LineCount() const { return lineCount_; }

  private:
    TextFile text_;
    std::string fileName_;
    std::string title_;
    uint32_t lineCount_ = 0;
    bool usable_ = false;  // Open made the file
};

extern ReportFile g_ReportFile;
