/*
 * Turns a failed shell open or run code into an error box with its user text; every path returns
 * the code unchanged.
 */
#include "app/shell_errors.h"

#include "platform/messages.h"
#include "texts/user_texts.h"

namespace {

struct ShellErrorText {
    int code;
    std::string_view text;
};

constexpr ShellErrorText kTexts[] = {
    {0, texts::kShellOutOfResources},    {2, texts::kShellFileNotFound},
    {3, texts::kShellPathNotFound},      {5, texts::kShellAccessDenied},
    {8, texts::kShellOutOfMemory},       {11, texts::kShellBadFormat},
    {26, texts::kShellSharingViolation}, {27, texts::kShellAssociationIncomplete},
    {28, texts::kShellDdeTimeout},       {29, texts::kShellDdeFailed},
    {30, texts::kShellDdeBusy},          {31, texts::kShellNoAssociation},
    {32, texts::kShellDllNotFound},
};

}  // namespace

int ReportShellExecuteError(int code) {
    if (code > 32) return code;
    for (const ShellErrorText& entry : kTexts) {
        // Codes absent from the table, such as 1 or 4, show no box; each code appears once in it,
        // so at most one box shows.
        if (entry.code == code) ErrorBox(entry.text);
    }
    return code;
}
