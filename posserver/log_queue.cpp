/*
 * Entries pass from queue_ to the sink or into held_. The storing thread's reports fill maps keyed
 * by row sequence, and Flush reads them to decide when a slot may be written. Flush must run after
 * reports arrive for held results to appear.
 */
#include "posserver/log_queue.h"

#include <algorithm>

#include "texts/user_texts.h"

void LogQueue::BeginDatagram() {
    // With nothing queued, the new datagram's lines can be written directly, so only the held flag
    // is reset and no start marker is queued.
    if (queue_.empty()) {
        heldDatagram_ = false;
        return;
    }
    queue_.push_back({Entry::kStart, {}});
}

// A line that nothing waits before is written at once, as a busy server writes most lines.
void LogQueue::Add(std::string_view line) {
    if (Direct())
        sink_(line);
    else
        queue_.push_back({Entry::kText, std::string(line)});
}

void LogQueue::Add(std::string&& line) {
    if (Direct())
        sink_(line);
    else
        queue_.push_back({Entry::kText, std::move(line)});
}

void LogQueue::AddSlot(uint64_t seq) {
    ++slots_;
    // The time of adding lets OldestSince say how long the oldest result has waited.
    queue_.push_back({Entry::kSlot, {}, seq, Clock::now()});
}

void LogQueue::Lines(uint64_t seq, std::vector<std::string> lines) {
    auto& to = before_[seq];
    to.insert(to.end(), std::make_move_iterator(lines.begin()),
              std::make_move_iterator(lines.end()));
}

void LogQueue::Refused(uint64_t seq, std::vector<std::string> lines) {
    refused_[seq] = std::move(lines);
}

void LogQueue::Finished(uint64_t seq) {
    finished_ = std::max(finished_, seq);
}

void LogQueue::Dropped(uint64_t seq) {
    dropped_.insert(seq);
}

void LogQueue::Note(std::string_view line) {
    sink_(line);
}

void LogQueue::SetPassing(bool passing) {
    passing_ = passing;
}

bool LogQueue::Resolved(uint64_t seq) const {
    // Finished reports are cumulative: Finished(7) resolves every row up to 7, while a dropped row
    // is resolved alone.
    return seq <= finished_ || dropped_.count(seq) != 0;
}

LogQueue::Clock::time_point LogQueue::OldestSince() const {
    if (!held_.empty()) return held_.front().since;
    for (const Entry& e : queue_) {
        if (e.kind == Entry::kSlot) return e.since;
    }
    return Clock::time_point::max();
}

void LogQueue::WriteSlot(const Entry& slot) {
    --slots_;
    if (const auto before = before_.find(slot.seq); before != before_.end()) {
        for (const std::string& line : before->second) sink_(line);
        before_.erase(before);
    }
    if (const auto refused = refused_.find(slot.seq); refused != refused_.end()) {
        for (const std::string& line : refused->second) sink_(line);
        refused_.erase(refused);
        sink_(texts::kNoRecordsChanged);
    } else if (dropped_.erase(slot.seq) != 0) {
        sink_(texts::kNoRecordsChanged);
    } else {
        sink_(texts::kDatabaseUpdated);
    }
}

void LogQueue::Flush() {
    // The waiting datagrams whose rows are finished, with the lines after their results.
    while (!held_.empty()) {
        const Entry& front = held_.front();
        if (front.kind == Entry::kSlot) {
            if (!Resolved(front.seq)) break;
            WriteSlot(front);
        } else {
            sink_(front.text);
        }
        held_.pop_front();
    }
    while (!queue_.empty()) {
        Entry& e = queue_.front();
        if (e.kind == Entry::kStart) {
            // A start marker ends any datagram being moved to held_, so the lines after it are
            // judged afresh.
            heldDatagram_ = false;
        } else if (heldDatagram_) {
            held_.push_back(std::move(e));
        } else if (e.kind == Entry::kText) {
            sink_(e.text);
        } else if (Resolved(e.seq) && held_.empty()) {
            WriteSlot(e);
        } else if (passing_) {
            held_.push_back(std::move(e));
            heldDatagram_ = true;
        } else {
            // When not passing, an unresolved slot stops the flush, and every later entry stays
            // queued.
            break;
        }
        queue_.pop_front();
    }
}
