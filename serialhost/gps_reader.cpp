#include "serialhost/gps_reader.h"

#include <optional>

#include "serialhost/gga_position.h"
#include "serialhost/gps_files.h"
#include "serialhost/nmea_checksum.h"
#include "serialhost/position_line.h"
#include "serialhost/vtg_speed.h"
#include "texts/user_texts.h"

namespace {

// A sentence is at most 82 characters; a longer run without a line end is noise: the whole run
// is dropped, up to and including the next line end.
constexpr size_t kMaxPending = 1024;

}  // namespace

void GpsReader::Start() {
    ShowRefused(ClearGpsLog());
    pending_.clear();
    overlong_ = false;
    gga_.clear();
    vtg_.clear();
    skipNext_ = false;
    display_.SetMode(texts::kKvtModeNormal);
}

void GpsReader::Stop() {
    display_.SetMode(texts::kKvtModeStopped);
}

void GpsReader::ToggleRaw() {
    raw_ = !raw_;
    display_.SetMode(raw_ ? texts::kKvtModeRaw : texts::kKvtModeNormal);
}

void GpsReader::Receive(std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            if (!pending_.empty() && !overlong_) HandleSentence(pending_);
            pending_.clear();
            overlong_ = false;
        } else if (overlong_) {
            // the rest of a run that is already too long: nothing of it is kept
        } else if (pending_.size() < kMaxPending) {
            pending_ += c;
        } else {
            pending_.clear();
            overlong_ = true;
        }
    }
}

void GpsReader::HandleSentence(std::string_view sentence) {
    if (const size_t at = sentence.find("$GPGGA"); at != std::string_view::npos)
        gga_ = sentence.substr(at);
    const size_t vtgAt = sentence.find("$GPVTG");
    if (vtgAt != std::string_view::npos) vtg_ = sentence.substr(vtgAt);

    // A fix is worked out when a VTG sentence arrives, from the last GGA sentence.
    if (vtgAt == std::string_view::npos || gga_.empty()) {
        if (raw_ && !skipNext_) ShowRaw(sentence);
        return;
    }
    if (!ChecksumMatches(gga_)) return;
    const std::optional<GgaPosition> position = ReadGgaPosition(gga_);
    if (!position) return;
    const std::string line =
        PositionLine(position->latitude, position->longitude, SpeedClass(VtgSpeedKmh(vtg_)));
    if (!raw_ && !skipNext_) {
        display_.Add(line);
        display_.SetMode(texts::kKvtModeNormal);
    }
    if (skipNext_) {
        skipNext_ = false;
        if (raw_) ShowRaw(sentence);
        return;
    }
    ShowRefused(WriteFix(line));
    skipNext_ = true;
}

void GpsReader::ShowRefused(const std::string& refused) {
    // Each time: the display shows every line written, so it shows every line refused.
    if (!refused.empty()) display_.Add(refused);
}

void GpsReader::ShowRaw(std::string_view sentence) {
    display_.Add(std::string(sentence) + "\n");
    display_.SetMode(texts::kKvtModeRaw);
}
