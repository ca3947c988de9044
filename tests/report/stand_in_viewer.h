// A stand-in for the text display program: a small shell script that records each start, the
// arguments it was started with (one per line, after their count) and a copy of the file it was
// given, so a test sees what the real viewer would have shown; then it runs the test's ending
// (an exit status, a wait), if any.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

class StandInViewer {
  public:
    // Writes the script `name` into `folder` (made when missing), executable; `ending` is shell
    // text run last, in `folder`.
    StandInViewer(const std::string& folder, const std::string& name,
                  const std::string& ending = "");

    const std::string& Path() const { return path_; }
    const std::string& Folder() const { return folder_; }
    // Waits (up to 20 s) until the script has run and gives its arguments; empty when it never
    // ran.
    std::vector<std::string> WaitForArguments() const;
    // The file the script was given, as it was when the script ran.
    std::string SeenText() const;
    // How many times the script has started so far.
    int Starts() const;

  private:
    std::string folder_;
    std::string path_;
};

}  // namespace testing_support
