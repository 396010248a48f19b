// The converter reads and writes its files (ConvData.Dat, ConvStat.Dat) by relative name, so
// on Linux its working folder is its data folder: the per-user one, created and filled from
// the installed data folder on a start where it holds no catalogue, or a folder the user names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mx::desktop {

// ${XDG_DATA_HOME:-$HOME/.local/share}/mensuratrix (a relative XDG_DATA_HOME is ignored, as
// the XDG base directory rules ask). Empty when there is no home folder at all.
std::filesystem::path UserDataFolder();

// The folder that an installation (or the build tree) puts beside the executable's folder:
// <exe's folder>/../share/mensuratrix.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& executable);

// The names of the files that the installed data folder gives a new data folder, the catalogue
// last: its presence means the folder was filled to the end.
inline constexpr const char* kStateFileName = "ConvStat.Dat";
inline constexpr const char* kCatalogueFileName = "ConvData.Dat";

// When folder holds no ConvData.Dat: creates it (and its parents) and copies each file of the
// installed folder that it lacks. A file that is there is never replaced, nor is one that
// appears meanwhile. Nothing when the catalogue is there. The error's text names the folder and
// the file that failed.
std::optional<std::string> FillDataFolder(const std::filesystem::path& folder,
                                          const std::filesystem::path& installed);

// Makes folder the working folder; the error's text names it.
std::optional<std::string> EnterDataFolder(const std::filesystem::path& folder);

} // namespace mx::desktop
