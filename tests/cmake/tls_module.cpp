// A library with one thread-local variable and nothing else, loaded by the probe with dlopen as
// the ODBC driver manager loads a driver: its variable lives in a dynamic TLS block that glibc
// allocates with malloc when a thread first touches it. Built without the sanitizers, as the
// system's libraries are.
#include <cstdlib>

namespace {
thread_local void* slot = nullptr;
}

// The address of the variable: the start of the thread's block, the only thing in it.
extern "C" void* SlotAddress() {
    return &slot;
}

// Allocates `size` bytes and keeps the pointer only in the variable, or drops it (a leak).
extern "C" void AllocateIntoSlot(std::size_t size, bool keep) {
    void* p = std::malloc(size);
    slot = keep ? p : nullptr;
}
