// Loads tests/cmake/tls_module.cpp's library with dlopen and makes glibc put the library's
// dynamic TLS block at 16 bytes past a 4 KiB boundary, where the sanitizer runtime's
// __tls_get_addr interceptor used to mistake the allocator's chunk header before it for the
// block's bounds (cmake/sanitizer_options.cpp). Then it keeps a 1234-byte allocation only in
// that block, or drops it, and leaves the leak check at exit to judge.
//
//   vx_tls_probe MODULE keep|drop
//
// Needs ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0, so that a freed
// chunk is the next one its size class hands out. Prints "block at 4 KiB + 16" once the block
// is in place; exits 3 when it cannot place it, 2 on a wrong start.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kWanted = 16;  // the offset in a page that the interceptor misread
constexpr int kMaxTries = 100000;
void* held[kMaxTries];  // not on the heap, so that holding them allocates nothing

std::uintptr_t InPage(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % kPage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "keep") != 0 && std::strcmp(argv[2], "drop") != 0)) {
        std::fprintf(stderr, "usage: vx_tls_probe MODULE keep|drop\n");
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 2;
    }
    auto slotAddress = reinterpret_cast<void* (*)()>(dlsym(module, "SlotAddress"));
    auto allocateIntoSlot =
        reinterpret_cast<void (*)(std::size_t, bool)>(dlsym(module, "AllocateIntoSlot"));
    if (!slotAddress || !allocateIntoSlot) {
        std::fprintf(stderr, "the module lacks its functions\n");
        return 2;
    }
    // The block is one pointer, so glibc asks malloc for sizeof(void*) bytes: take chunks of
    // that size until one starts at the wanted offset, and give that one back for the block.
    int taken = 0;
    for (; taken < kMaxTries; ++taken) {
        void* p = std::malloc(sizeof(void*));
        if (InPage(p) == kWanted) {
            std::free(p);
            break;
        }
        held[taken] = p;
    }
    // The first touch of the variable in this thread allocates the block.
    const void* block = slotAddress();
    for (int i = 0; i < taken; ++i) std::free(held[i]);
    if (InPage(block) != kWanted) {
        std::fprintf(stderr, "the block is at %zu past a 4 KiB boundary, not %zu\n",
                     static_cast<std::size_t>(InPage(block)), static_cast<std::size_t>(kWanted));
        return 3;
    }
    std::printf("block at 4 KiB + %zu\n", static_cast<std::size_t>(kWanted));
    std::fflush(stdout);
    allocateIntoSlot(1234, std::strcmp(argv[2], "keep") == 0);
    return 0;
}
