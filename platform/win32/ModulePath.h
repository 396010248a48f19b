// The executable's own path, in the system's UTF-16: a folder's name may hold letters that no
// ANSI code page has.
#pragma once

#include <string>

namespace mfx::win32 {

// The full path of Mensuratrix.exe as the system knows it; empty if it cannot be had.
std::wstring ModulePath();
// Its folder, without the trailing backslash (a drive's root keeps it: "C:\").
std::wstring ModuleFolder();

} // namespace mfx::win32
