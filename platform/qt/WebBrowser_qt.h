// Whether the desktop has a web browser for the help page. Asked before the page is handed to
// the desktop: without a browser, the desktop's opener (xdg-open) falls back to whatever takes
// text files, which can be an editor in a terminal that shows the page's source.
#pragma once

#include <functional>
#include <string>

namespace mfx::qt {

// The environment's value of a variable, or null.
using EnvironmentLookup = std::function<const char*(const char*)>;

// True when one of these names a program that exists:
//   $BROWSER, the first word of each of its ':'-separated commands;
//   the desktop's default for x-scheme-handler/http(s) or text/html in a mimeapps.list, or an
//   installed desktop entry for x-scheme-handler/http (mimeinfo.cache), either not run in a
//   terminal, from the XDG configuration and data folders;
//   a graphical browser's usual command on the PATH (x-www-browser, firefox, chromium, ...).
bool HasWebBrowser(const EnvironmentLookup& getenv);
bool HasWebBrowser();

// For tests: the answer of HasWebBrowser() from now on, or, with nothing, the desktop's again.
void SetWebBrowserForTesting(std::function<bool()> answer);

} // namespace mfx::qt
