// The host's reading loop without the port: takes the bytes received from the GPS receiver,
// cuts them into sentences, keeps the last GGA and VTG sentences and, at each VTG sentence,
// turns the last GGA position into a position line. The first usable fix after Start is
// written to the files, then every second one.
#pragma once

#include <string>
#include <string_view>

#include "serialhost/host_display.h"

class GpsReader {
  public:
    // Begins a reading loop: empties "gps.log" (or names it in the display as a pipe or a
    // socket), forgets the kept sentences and any partial one, sets the mode "Normal" and the
    // alternation off.
    void Start();
    // Ends a reading loop: the mode becomes "Stopped".
    void Stop();
    // Switches between normal and raw display; the mode follows.
    void ToggleRaw();
    bool Raw() const { return raw_; }

    // Bytes as they came from the port, in any pieces. A sentence ends at CR or LF, so both
    // CR LF (real receivers) and a bare CR end it; empty lines are skipped. A run of more than
    // 1024 bytes without a line end is noise: it is dropped whole, up to the next line end.
    void Receive(std::string_view bytes);

    const HostDisplay& Display() const { return display_; }

  private:
    void HandleSentence(std::string_view sentence);
    void ShowRaw(std::string_view sentence);
    // The host's files that are pipes or sockets (serialhost/gps_files.h), named in the display.
    void ShowRefused(const std::string& refused);

    HostDisplay display_;
    std::string pending_;    // bytes after the last line end
    bool overlong_ = false;  // the run since the last line end passed 1024 bytes
    std::string gga_;        // last sentence holding "$GPGGA", from there on
    std::string vtg_;        // last sentence holding "$GPVTG", from there on
    bool raw_ = false;
    bool skipNext_ = false;  // the alternation switch: the next usable fix is not written
};
