// Where Mensuratrix.exe finds its files on Windows. The program opens ConvData.Dat and
// ConvStat.Dat by relative name; a start from a shortcut with an empty or other "Start in", from
// Win+R or from a console in another folder would otherwise miss them. This header has no
// <windows.h> in it, so that the entry point can call it.
#pragma once

namespace mfx::win32 {

// The working folder stays as it is when it holds a file named fileName (or when the
// executable's folder has none either, so that the program reports the missing file as
// before); otherwise the executable's folder becomes the working folder, so that every file
// of the program is then used from the folder where fileName was found.
void EnterFolderHolding(const char* fileName);

} // namespace mfx::win32
