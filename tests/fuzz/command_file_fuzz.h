// The fuzz entry of the command interpreter, shared by the libFuzzer target and the GoogleTest
// that runs a corpus of hostile command files through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// Writes the bytes as a command file in the current folder and runs it with no map window, no
// map and no project, questions answered No, dialogs cancelled. Checks what it leaves: the
// file ran to its end, no command is still running, the log ("Vx32.LOG") holds whole CR LF
// lines only, it is empty when the file has no line that begins with "@", and otherwise its
// last line is "@END". A broken check aborts. The result is the log's text.
std::string RunCommandFileOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
