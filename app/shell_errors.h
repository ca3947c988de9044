// The messages for a document or program that the shell could not open or run (the About box's
// web page, point information links, help and map install).
#pragma once

// Shell error codes of the open verb: 32 and below are failures.
inline constexpr int kShellNoAssociation = 31;  // no program opens this kind of file or link

// An error box for a failed open or run: `code` 32 or below gives the text of that code (only
// some codes have one); above 32 (success) nothing. Returns `code`.
int ReportShellExecuteError(int code);
