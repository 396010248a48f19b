// Help: the page named after the executable, beside it (a build tree or an unpacked folder) or
// where an installation puts it, opened in the desktop's browser.
#pragma once

#include <string>

namespace mfx::qt {

// The help page "<stem>.html" for an executable in exeDir: the first of
//   exeDir/<stem>.html
//   exeDir/../share/<stem>/<stem>.html       (bin/ and share/ of one installation prefix)
//   exeDir/../share/doc/<stem>/<stem>.html
// that is a file, else the first (so that Help reports it missing, as it would have been).
std::string FindHelpPage(const std::string& exeDir, const std::string& stem);

} // namespace mfx::qt
