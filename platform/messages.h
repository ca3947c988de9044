// The message functions of the map program: single messages in boxes, progress in the status
// bar, and the project's log file, which collects error texts while a remote command runs.
// The engines call these without knowing any GUI; the texts reach the user through the modal
// seam. Texts are kept whole, however long.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// 1 while the remote interface executes a command line, else 0: error boxes then go to the log.
extern int32_t g_InCommand;

// Information box (OK). Shown also while a remote command runs.
void InfoBox(std::string_view text);
// Error box (stop icon, OK). The text gets "* " in front unless it begins with '*'; it also
// goes to LogMessage, and while g_InCommand is 1 it goes only there.
void ErrorBox(std::string_view text);
// Question with Yes, No and Cancel; 1 only for Yes (Cancel counts as No).
int16_t AskYesNo(std::string_view text);
// Appends one line to the log file while g_InCommand is 1 and the log file name is not empty.
// Line breaks become blanks, white space is trimmed and each run of it shortened to its first
// character (a tab becoming a blank). A log that cannot be opened loses the line silently.
void LogMessage(std::string_view text);
// The same line, written whatever g_InCommand is: for what the remote interface itself tells
// the program that drives it (a command file that was not run, an input file refused). A log
// that is a pipe or a socket is never waited on: the line is lost, and the refusal said once in
// status pane 0 until the log is written again.
void WriteLogLine(std::string_view text);
// Sets a status-bar pane's text and shows it at once.
void SetStatusText(std::string_view text, int pane);
// Levels 0, 1 and 4: status pane 0; levels 2 and 3: ErrorBox; any other level: nowhere.
void ReportMessage(std::string_view text, int level);

// Where LogMessage finds the current log file name (the project's log field). Until one is
// set, there is no log.
void SetLogFileNameSource(std::function<std::string()> source);

// The text LogMessage writes for `text` (without the CR LF).
std::string NormalizeLogText(std::string_view text);
