// The sanitizers' run-time options, compiled into every program of a sanitizer build
// (VxCompileOptions.cmake), so that a program started by hand, by CTest or by another program
// of the tests runs with the same ones.
//
// intercept_tls_get_addr=0: the runtime's __tls_get_addr interceptor (clang 14's)
// guesses the bounds of a new dynamic TLS block, the thread-local variables of a library loaded
// with dlopen (GnuTLS under libpq under the PostgreSQL ODBC driver, whose destructor touches
// them at exit; Qt's plugins). A block that starts 16 bytes past a 4 KiB boundary is taken for
// glibc 2.19's, and the 16 bytes before it for its header {size, start}. Under glibc 2.36 those
// bytes are AddressSanitizer's own chunk header (the requested size, then the id of the
// allocating stack, such as 0x18f0), so the leak check at exit scans from address 0x18f0 and
// its tracer dies on signal 11 ("Tracer caught signal 11"). Which slot a block gets depends on
// every allocation before it, down to the length of the folder a program starts in and the
// point release of a library, so the fault came and went between machines and folders.
// Without the guess nothing is missed: glibc 2.36 allocates these blocks with malloc from the
// dynamic loader, and the leak check takes every allocation the loader made as reachable, so
// the pointers held in them still count (tests/cmake/sanitizer_options_test.cpp).
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
