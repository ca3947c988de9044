// A disk file of one fixed-size header followed by fixed-size records, addressed by record
// number, with a read-ahead cache of a fixed number of records. Every record file of the map
// program derives from it and owns its header buffer.
//
// File layout: bytes 0 .. header size - 1 hold the header; record n (from 0) lies at byte
// offset n x record size + header size (computed in 64 bits).
//
// Files are opened lazily: Open reads the header and closes the handle again; the handle is
// opened for real on the first record access and stays open until Close. Records are read and
// written at their offset (pread/pwrite), one system call each. A cached read that goes on
// right after the cached run (a walk in index order) refills the cache with a run twice as long
// as that one, up to 256 KiB, so that a long sequential walk makes few system calls and a short
// one reads little more than it uses. Writes go through to
// the file at once and update the cached copy; the header is written back at the next Close,
// Create, Open or destruction after any Write. Failures are reported through ReportMessage at
// level 2 (error box) and set the error flag, which Bfile never clears. Operations return 1 on
// success and 0 on failure.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/native_file.h"

class Bfile {
  public:
    Bfile() = default;
    Bfile(void* header, int16_t headerSize, int16_t recordSize, int16_t cacheRecords);
    // Writes a dirty header, closes the handle and deletes the file when delete-on-destroy is
    // set. The header buffer lives in the derived object, so it must be a plain struct with no
    // destructor of its own: its bytes are still read here.
    virtual ~Bfile();
    Bfile(const Bfile&) = delete;
    Bfile& operator=(const Bfile&) = delete;

    // Keeps the header buffer and the sizes and allocates the cache (record size x cache
    // records bytes); the cache becomes empty.
    void Setup(void* header, int16_t headerSize, int16_t recordSize, int16_t cacheRecords);
    // Fills the header buffer with the derived file's defaults.
    virtual void InitHeader() = 0;

    // Creates (or truncates) the file with a fresh default header; the handle stays closed.
    // On failure no file is bound. Create and Open first close the previous file, writing its
    // dirty header; a header that could not be written there is dropped, never carried over.
    int16_t Create(std::string_view path);
    // Binds the object to an existing file and reads its header; the handle is closed again
    // unless `keepOpen` (a caller that uses the records at once saves opening it twice).
    // access and share are the Win32 values of platform/native_file.h (share 0 = exclusive).
    // A file shorter than its header fails and is left untouched. `rule` holds for every open
    // of the handle until the next Create or Open: a file that a user, a dialog, a command file
    // or a project names (a map, a route or label file) is opened with
    // platform::OpenRule::RegularOnly, and a device, a pipe, a socket or a folder is reported as
    // not a regular file.
    int16_t Open(std::string_view path, uint32_t access, uint32_t share,
                 platform::OpenRule rule = platform::OpenRule::AnyFile, bool keepOpen = false);
    // Opens the handle of the bound path when it is not open; 0 without a message when no path
    // is bound.
    int16_t EnsureOpen();
    // Writes a dirty header, closes the handle and empties the cache.
    void Close();
    // Closes the handle and drops a dirty header unwritten: for a file whose bytes are being
    // put back whole from a copy, which a header written now (or at the next Close) would spoil.
    void CloseUnwritten();
    // Writes a dirty header and waits until the file's bytes are on the disk, opening the handle
    // when it is closed (a sync through any handle of the file covers what every handle wrote);
    // 1 on success, 0 with a message on failure.
    int16_t Flush();
    // Close, then no file is bound: reads and writes fail without a message until the next
    // Create or Open, and the header is the derived file's default again.
    void Unbind();

    // Reads record n straight from the file. Past the end (or into a partial last record) the
    // buffer is zero-filled and the result is 0, without a message.
    int16_t Read(int32_t n, void* buffer);
    // The bytes of record n in the cache, nullptr when it is not there. Valid until the next
    // read or write of this file.
    const uint8_t* CachedBytes(int32_t n) const {
        if (firstCached_ < 0 || n < firstCached_ || n > lastCached_) return nullptr;
        return cache_.get() + size_t(n - firstCached_) * size_t(recordSize_);
    }
    // Reads record n through the cache, refilling it from n on when n is not held. Past the end
    // the buffer is zero-filled and the result is 0, without a message: callers use this to find
    // the end of the file.
    // The hit path is inline: a walk reads most records from the cache.
    int16_t ReadCached(int32_t n, void* buffer) {
        if (firstCached_ >= 0 && firstCached_ <= n && n <= lastCached_) {
            const size_t bytes = static_cast<size_t>(recordSize_);
            std::memcpy(buffer, cache_.get() + size_t(n - firstCached_) * bytes, bytes);
            return 1;
        }
        return ReadCachedMiss(n, buffer);
    }
    // Writes record n through to the file and keeps the cache coherent; marks the header dirty.
    int16_t Write(int32_t n, const void* buffer);
    // Reads `count` records from record `first` on into the buffer in one system call: 1 when
    // all were there, 0 when the file ends before them (without a message) or the read fails
    // (with Read's message). For whole-file passes (the sort and index build in memory).
    int16_t ReadRun(int32_t first, int32_t count, void* buffer);
    // Writes `count` records from record `first` on in one system call; the cache is emptied
    // and the header marked dirty, as by Write.
    int16_t WriteRun(int32_t first, int32_t count, const void* buffer);

    int16_t ReadHeader();
    int16_t WriteHeader();
    // The derived header changed (a record count, a bounding box): write it back at Close.
    void MarkHeaderDirty() {
        headerDirty_ = 1;
        ++cacheGeneration_;
    }
    // Changes whenever the cached run, the file's records or the header may have changed (a
    // refill, a write, a marked header, a close): a walk that kept pointers into the cache and
    // the counts it saw may go on using them while this stays the same.
    uint64_t CacheGeneration() const { return cacheGeneration_; }

    // 1 when the path exists; does not touch any object.
    static int16_t Exists(std::string_view path);
    // Size of the bound file in bytes, 0 on failure; leaves the handle open.
    uint32_t FileSize();
    // The stamp of the bound file (which file it is, its size and times: platform::FileStamp),
    // from its open handle; 0 without a message when no file is bound or it cannot be opened.
    // Leaves the handle open.
    int16_t Stamp(platform::FileStamp& stamp);
    // Cuts the file after record `count` (the records from it on are gone, also from the cache),
    // leaving the header as it is on the disk; 1 on success.
    int16_t CutAfter(int32_t count);
    // (file size - header size) / record size, a negative difference counting as 0.
    int32_t RecordCount();

    const std::string& Path() const { return path_; }
    uint32_t Access() const { return access_; }
    uint32_t Share() const { return share_; }
    int16_t HeaderSize() const { return headerSize_; }
    int16_t RecordSize() const { return recordSize_; }
    uint16_t IsOpen() const { return file_.IsOpen() ? 1 : 0; }
    uint16_t HeaderDirty() const { return headerDirty_; }
    int16_t CacheCapacity() const { return cacheCapacity_; }
    int32_t FirstCached() const { return firstCached_; }
    int32_t LastCached() const { return lastCached_; }
    uint16_t Error() const { return error_; }
    uint16_t DeleteOnDestroy() const { return deleteOnDestroy_; }
    // Work files set this right after they are created.
    void SetDeleteOnDestroy(uint16_t on) { deleteOnDestroy_ = on; }

  private:
    // Sets the error flag and reports the message (a text of the table naming the file) as an
    // error box.
    void Fail(std::string_view message);
    // Closes the handle and empties the cache without writing the header (used where writing
    // the header is what failed).
    void CloseHandle();
    int64_t RecordOffset(int32_t n) const;
    // ReadCached when record n is not in the cache.
    int16_t ReadCachedMiss(int32_t n, void* buffer);

    std::string path_;  // empty = no file bound
    uint32_t access_ = platform::GENERIC_READ | platform::GENERIC_WRITE;
    uint32_t share_ = platform::FILE_SHARE_READ;
    platform::OpenRule rule_ = platform::OpenRule::AnyFile;
    void* header_ = nullptr;  // owned by the derived object
    int16_t headerSize_ = 0;
    int16_t recordSize_ = 0;
    platform::NativeFile file_;
    uint16_t headerDirty_ = 0;
    int16_t cacheCapacity_ = 0;
    // Records firstCached_ .. lastCached_ sit in cache slots 0 .. last - first; the run is empty
    // when firstCached_ is -1 or greater than lastCached_.
    int32_t firstCached_ = 0;
    int32_t lastCached_ = 0;
    std::unique_ptr<uint8_t[]> cache_;
    // Records the cache buffer holds: the cache capacity, or the longest sequential run once a
    // walk has gone on past a cached run.
    int32_t cacheSlots_ = 0;
    uint64_t cacheGeneration_ = 0;
    uint16_t error_ = 0;
    uint16_t deleteOnDestroy_ = 0;
    // The file's size as this object last learnt it (CutAfter) and changed it (its writes) since,
    // while the handle stays open, else -1: CutAfter then needs no system call when nothing lies
    // past the cut.
    int64_t knownEnd_ = -1;
};
