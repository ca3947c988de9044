// The text display program that shows report files. A program that this system has is started
// with the file as its one argument, never through a shell, and not waited for: it runs beside
// the map program in a session of its own, and goes on when the map program ends. Where the
// settings name no program found here (the stored default "Notepad.exe" of Windows
// installations, or none), the file is shown in the map program's own text window, which the
// program installs at its start.
//
// A program that was found but cannot start is told in an error box naming it and the file; so
// is one that ends with a failure (an exit status other than 0, a crash) while the map program
// runs, since a viewer that has no way to show the file (a desktop's "xdg-open" without a
// handler for text) says so only by its exit status. Watching needs the program's
// QCoreApplication.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class TextShown {
    ByProgram,           // the program started; a failure later is told when it ends
    InOwnWindow,         // no program found: the own text window shows the file
    Nowhere,             // no program found and no own window installed
    ProgramCannotStart,  // told in a box
};

// Where `program` is found: a name with a folder is resolved as a stored path and must be an
// executable file; a bare name is looked up in PATH. Empty when not found.
std::string FindTextViewer(std::string_view program);

// The map program's own text window: it shows the file it is given (a resolved path). nullptr
// installs none.
using OwnTextViewer = std::function<void(const std::string& file)>;
void SetOwnTextViewer(OwnTextViewer viewer);

// Shows `file` with `program` when this system has it, else in the own text window.
TextShown ShowTextFile(std::string_view program, std::string_view file);
