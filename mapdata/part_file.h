// One part file of a map on Bfile: a header of type H, which holds the record count, followed
// by records of type R, read through a cache of C records. The five part-file classes derive
// from it and add what is their own (sort keys, free-slot searches, appends).
//
// Past the record count the part files follow one of two policies:
// - PastCount::Clamp (.MP1 lines, .MP3 names): a read past the last record reads the last one,
//   and a write past the count writes at the count.
// - PastCount::Refuse (.MP2 blocks, .MP4 points, .MP6 ZIP+4 records): a read past the end fails,
//   and a write past the count is refused, so that a damaged link cannot grow the file to its
//   size.
// A read that fails (a negative index too) gives 0 and a cleared record.
#pragma once

#include <cstdint>
#include <cstring>

#include "mapdata/bfile.h"

enum class PastCount { Clamp, Refuse };

template <class H, class R, int16_t C, PastCount P>
class PartFile : public Bfile {
  public:
    static constexpr int16_t CACHE_RECORDS = C;

    PartFile() { Setup(&header_, sizeof(H), sizeof(R), C); }
    // Writes a dirty header while the header member still lives.
    ~PartFile() override { Close(); }

    void InitHeader() override { header_ = H(); }
    H& Header() { return header_; }
    const H& Header() const { return header_; }
    int32_t Count() const { return header_.recordCount; }

    // Direct read of record n.
    int16_t Read(int32_t n, R& rec) { return Get(n, rec, false); }
    // Read of record n through the cache.
    int16_t ReadCached(int32_t n, R& rec) { return Get(n, rec, true); }
    // Writes record n; 0 for n < 0, past the count by the policy. The count is not changed.
    int16_t Write(int32_t n, const R& rec) {
        if (n < 0) return 0;
        if (n > header_.recordCount) {
            if constexpr (P == PastCount::Refuse) return 0;
            n = header_.recordCount;
        }
        ++writes_;
        return Bfile::Write(n, &rec);
    }
    // Records first .. first + count - 1, all within the count, in one read or write (see
    // Bfile::ReadRun and WriteRun); 0 for a run outside the count.
    int16_t ReadRun(int32_t first, int32_t count, R* recs) {
        if (first < 0 || count < 0 || int64_t{first} + count > header_.recordCount) return 0;
        return Bfile::ReadRun(first, count, recs);
    }
    int16_t WriteRun(int32_t first, int32_t count, const R* recs) {
        if (first < 0 || count < 0 || int64_t{first} + count > header_.recordCount) return 0;
        ++writes_;
        return Bfile::WriteRun(first, count, recs);
    }
    // How many records this program has written to part files of this kind so far: a reader
    // that keeps something drawn from such files knows it is still current while this stays.
    static uint64_t WriteCount() { return writes_; }

  protected:
    // Writes the record at `index` (-1: no place was found) and raises the count when it was
    // written at the count: the index, -1 on failure.
    int32_t AddAt(int32_t index, const R& rec) {
        if (index < 0 || !Write(index, rec)) return -1;
        if (index == header_.recordCount) {
            header_.recordCount = header_.recordCount + 1;
            MarkHeaderDirty();
        }
        return index;
    }

    H header_;

  private:
    static inline uint64_t writes_ = 0;

    int16_t Get(int32_t n, R& rec, bool cached) {
        if constexpr (P == PastCount::Clamp) {
            const int32_t last = header_.recordCount > 0 ? header_.recordCount - 1 : -1;
            if (n > last) n = last;
        }
        if (cached && n >= 0) {
            // The hit, copied at the record's fixed size.
            if (const uint8_t* bytes = CachedBytes(n)) {
                std::memcpy(&rec, bytes, sizeof(R));
                return 1;
            }
        }
        if (n < 0 || !(cached ? Bfile::ReadCached(n, &rec) : Bfile::Read(n, &rec))) {
            rec.Clear();
            return 0;
        }
        return 1;
    }
};
