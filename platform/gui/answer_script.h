// The answer script of a black-box run: one step per line, taken in order by the interactions
// that need an answer.
//
//   # comment, and blank lines, are skipped
//   press OK|CANCEL|YES|NO|<id>   the next box's button, or a button (control id) of the dialog
//                                 being run; CANCEL also cancels a file, colour, font or print
//                                 dialog
//   set <control id> <text>       sets a control of the dialog being run
//   read <control id>             writes what a control of the dialog being run shows to the
//                                 transcript ("read <dialog id> <control id> <text>")
//   choose <index>                the next popup menu's item (0-based; -1 dismisses it)
//   command <id>                  runs a command id, when the program is idle and the
//                                 command is enabled
//   wait <ms>                     lets the program run that long before the next command
//   file <path>                   the next file dialog's choice
//   color <0x00BBGGRR>            the next colour dialog's choice
//   font <height> <weight> <italic 0|1> <face name>
//   print <pdf file>              the next print dialog prints to that PDF file
//   esc                           the next Esc poll (or mouse poll) sees the Esc key
//   mouse <event 1|2|3> <x> <y>   the next mouse poll: left button down, drag, up
//   dialog <dialog id> press OK|CANCEL|<id>
//                                 presses a button of the shown (modeless) dialog, when the
//                                 program is idle, in order with the commands
//   dialog <dialog id> set <control id> <text>
//                                 sets a control of the shown dialog, likewise
//   view press|move|release|rpress <x> <y>
//                                 the mouse on the active map view, in its client coordinates,
//                                 likewise: left button down, move, left button up; rpress is
//                                 a right click (down and up)
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gui {

struct ScriptStep {
    std::string verb;  // lower case
    std::string rest;  // the rest of the line, blanks around it trimmed
    int lineNumber = 0;
    std::string line;  // the whole line, for the transcript
};

class AnswerScript {
  public:
    // Reads the script file; 1 on success, 0 when it cannot be read (the script is then empty).
    int Load(const std::string& path);
    void Parse(std::string_view text);

    bool Empty() const { return steps_.empty(); }
    // The next step, or nullptr at the end.
    const ScriptStep* Peek() const { return steps_.empty() ? nullptr : &steps_.front(); }
    bool NextIs(std::string_view verb) const { return Peek() && Peek()->verb == verb; }
    ScriptStep Take();
    // Lines whose verb is none of the above; they are left out of the steps.
    const std::vector<ScriptStep>& Rejected() const { return rejected_; }

  private:
    std::deque<ScriptStep> steps_;
    std::vector<ScriptStep> rejected_;
};

// Button words of `press` (OK, CANCEL, YES, NO, any case) or a number; -1 when it is neither.
int ParseButton(std::string_view word);
// The word of an answer: "OK", "CANCEL", "YES", "NO" or the number.
std::string ButtonWord(int id);
// A whole decimal or 0x-hexadecimal number, optionally negative, within the range of long long
// (a leading 0 is decimal); 0 when `text` is not one, `value` then unchanged.
int ParseNumber(std::string_view text, long long& value);

}  // namespace platform::gui
