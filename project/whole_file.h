// Saving a record image as the whole content of a file, so that a crash or a full disk in the
// middle of a save never leaves a file of the wrong size behind: the readers take a wrong size
// for an old version and throw the file (and, for a project, its label and picture files) away.
#pragma once

#include <cstddef>
#include <string_view>

// Writes `size` bytes to path + ".new", flushes them to the disk and renames that file over
// `path`. Returns false, leaving the old file as it was, when the path is empty, the file or its
// folder is read-only (has no write bit: also for root), or anything fails on the way (the
// half-written ".new" file is removed).
bool WriteWholeFile(std::string_view path, const void* data, size_t size);
