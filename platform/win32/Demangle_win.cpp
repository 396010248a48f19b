// Mensuratrix.exe links with --wrap=__cxa_demangle, and this is what the C++ run-time library's
// demangler calls reach instead. The only caller in the program is the default terminate
// handler, which names the type of an exception that nothing caught; it then prints the type's
// mangled name (for example "St9bad_alloc") before the process ends as before. The demangler
// itself, a large part of the static run-time library, stays out of the program.

#include <cstddef>

// The name is the linker's for the wrapped function. A status of -2 tells the caller that the
// name is not one the demangler takes.
extern "C" char* __wrap___cxa_demangle(const char* /*mangledName*/, char* /*buffer*/,
                                       std::size_t* /*length*/, int* status) {
    if (status != nullptr) {
        *status = -2;
    }
    return nullptr;
}
