/*
 * Keeps one report file. Open picks its temporary name in the start folder, and Reset empties it
 * before each report. AddTitle and AddLine append lines, cut to length, and count them. Show
 * closes the file and hands its name to the text viewer named in the settings.
 */
#include "report/report_file.h"

#include "mapdata/fixed_text.h"
#include "mapdata/tools.h"
#include "project/program_folders.h"
#include "project/settings_record.h"
#include "report/text_viewer.h"

ReportFile g_ReportFile;

int16_t ReportFile::Open() {
    title_.clear();
    lineCount_ = 0;
    char name[256];
    Tools::MakeTempFileName(g_StartDir.c_str(), name);
    fileName_ = name;
    usable_ = text_.Open(fileName_, "wb+") == 1;
    text_.Rewind();
    return usable_ ? 1 : 0;
}

void ReportFile::Reset() {
    title_.clear();
    lineCount_ = 0;
    // A file that Open could not make is never recreated, so the reports have nowhere to go.
    if (usable_) text_.Recreate();
}

void ReportFile::AddTitle(std::string_view text) {
    title_ = std::string(text.substr(0, kTitleLimit));
    AddLine(title_);
}

int16_t ReportFile::AddLine(std::string_view text) {
    const int16_t written = text_.WriteLine(text.substr(0, kLineLimit));
    ++lineCount_;
    return written == 1 ? 1 : 0;
}

void ReportFile::Close() {
    text_.Close();
}

void ReportFile::Show() {
    Close();
    if (!usable_) return;
    // The field is loaded raw from "Vx32.set": a full one has no NUL.
    ShowTextFile(fixed_text::View(g_Settings.textViewer, sizeof g_Settings.textViewer), fileName_);
}
