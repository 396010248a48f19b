// The converter reads and writes its files (ConvData.Dat, ConvStat.Dat) by relative name, so
// on Linux its working folder is its data folder: the per-user one, created on a start where
// it holds no catalogue and filled from the folder the first Linux release used, or else from
// the installed data; or a folder the user names.
//
// The per-user folder is under the XDG configuration home, not the data home: both files are
// the user's settings (the start-up mode and a catalogue to edit), and no installation writes
// there, whereas an installation into ~/.local writes ~/.local/share, the data home itself.
// The first release used ${XDG_DATA_HOME:-~/.local/share}/mensuratrix, which such an
// installation overwrote; the installed data therefore now live in a folder of their own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mx::desktop {

// ${XDG_CONFIG_HOME:-$HOME/.config}/mensuratrix (a relative XDG_CONFIG_HOME is ignored, as the
// XDG base directory rules ask). Empty when there is no home folder at all.
std::filesystem::path UserDataFolder();

// ${XDG_DATA_HOME:-$HOME/.local/share}/mensuratrix: the data folder of the first Linux release,
// taken over by a new data folder. Empty when there is no home folder at all.
std::filesystem::path FormerDataFolder();

// The data that an installation (or the build tree) puts beside the executable's folder for
// each new data folder: <exe's folder>/../share/mensuratrix/defaults.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& executable);

// The names of the files a new data folder gets, the catalogue last: its presence means the
// folder was filled to the end.
inline constexpr const char* kStateFileName = "ConvStat.Dat";
inline constexpr const char* kCatalogueFileName = "ConvData.Dat";

// When folder holds no ConvData.Dat: creates it (and its parents) and copies each file it
// lacks, from former when folder did not exist and former holds a catalogue (the user's files
// of an earlier release, copied, never moved: former may be an installation's folder too), else
// from installed; a state file former lacks, and a catalogue there that is one the first
// release shipped as it was, come from installed. So former is taken over at
// most once, when the folder is made. A file that is there is never replaced, nor is one that
// appears meanwhile. Nothing when the catalogue is there. The error's text names the folder and
// the file that failed.
std::optional<std::string> FillDataFolder(const std::filesystem::path& folder,
                                          const std::filesystem::path& former,
                                          const std::filesystem::path& installed);

// Makes folder the working folder; the error's text names it.
std::optional<std::string> EnterDataFolder(const std::filesystem::path& folder);

} // namespace mx::desktop
