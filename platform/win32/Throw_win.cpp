// Mensuratrix.exe links with --wrap for the C++ run-time library's __throw_* functions, which
// the standard containers and strings call when a request cannot be met, and their calls reach
// these instead. Out of memory still throws std::bad_alloc, which the catalogue's loader turns
// into its error message. The others (a length beyond max_size(), an index out of range, a
// null string) are faults that nothing in the program catches: where the library's exception
// would end the process through the message dispatch's abort, the process ends here with the
// same message, at once. The library's exception classes and the old string ABI that they are
// built on (about 60 KB) stay out of the program.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

void PutSize(std::size_t n) {
    char digits[24];
    char* p = digits + sizeof digits;
    *--p = '\0';
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    std::fputs(p, stderr);
}

// The library's messages use %s, %zu and %% only (as its own formatter does); no formatted
// printing of the C library, which would bring its floating-point conversions.
void PutFormatted(const char* format, std::va_list args) {
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            const char* text = va_arg(args, const char*);
            std::fputs(text != nullptr ? text : "", stderr);
            ++p;
        } else if (p[0] == '%' && p[1] == 'z' && p[2] == 'u') {
            PutSize(va_arg(args, std::size_t));
            p += 2;
        } else if (p[0] == '%' && p[1] == '%') {
            std::fputc('%', stderr);
            ++p;
        } else {
            std::fputc(*p, stderr);
        }
    }
}

void Begin(const char* kind) {
    std::fputs("Mensuratrix: ", stderr);
    std::fputs(kind, stderr);
    std::fputs(": ", stderr);
}

[[noreturn]] void End() {
    std::fputc('\n', stderr);
    std::abort();
}

[[noreturn]] void Fail(const char* kind, const char* what) {
    Begin(kind);
    std::fputs(what != nullptr ? what : "", stderr);
    End();
}

} // namespace

// The names are the linker's for the wrapped functions of namespace std.
extern "C" {

[[noreturn]] void __wrap__ZSt17__throw_bad_allocv() {
    throw std::bad_alloc();
}

[[noreturn]] void __wrap__ZSt28__throw_bad_array_new_lengthv() {
    throw std::bad_array_new_length();
}

[[noreturn]] void __wrap__ZSt20__throw_length_errorPKc(const char* what) {
    Fail("length_error", what);
}

[[noreturn]] void __wrap__ZSt19__throw_logic_errorPKc(const char* what) {
    Fail("logic_error", what);
}

[[noreturn]] void __wrap__ZSt24__throw_out_of_range_fmtPKcz(const char* format, ...) {
    Begin("out_of_range");
    std::va_list args;
    va_start(args, format);
    PutFormatted(format != nullptr ? format : "", args);
    va_end(args);
    End();
}

} // extern "C"
