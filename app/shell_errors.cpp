#include "app/shell_errors.h"

#include "platform/messages.h"

namespace {

struct ShellErrorText {
    int code;
    const char* text;
};

constexpr ShellErrorText kTexts[] = {
    {0, "The operating system is out of memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied access to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred."},
    {27, "The filename association is incomplete or invalid."},
    {28, "The DDE transaction could not be completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30,
     "The DDE transaction could not be completed because other DDE transactions were being "
     "processed."},
    {31, "There is no application associated with the given filename extension."},
    {32, "The specified dynamic-link library was not found. "},
};

}  // namespace

int ReportShellExecuteError(int code) {
    if (code > 32) return code;
    for (const ShellErrorText& entry : kTexts) {
        if (entry.code == code) ErrorBox(entry.text);
    }
    return code;
}
