/*
 * Finds out whether a web browser is installed, without starting one. The search goes from the
 * BROWSER variable to the default applications in the mimeapps.list files, then to the desktop's
 * MIME caches and last to a list of known program names, and ends at the first hit. A desktop
 * entry counts only if its program can be found as well. Environment variables are read through a
 * lookup function that the caller passes in, from which the directories to search are worked out
 * once; the files themselves are the real ones. An answer set for tests replaces the whole search
 * in the form without arguments.
 */
#include "platform/qt/WebBrowser_qt.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace mfx::qt {

namespace {

namespace fs = std::filesystem;

// An empty function means that no test has set an answer.
std::function<bool()>& TestAnswer() {
    static std::function<bool()> answer;
    return answer;
}

// Empty parts are dropped: "a::b" split at ':' gives "a" and "b", and an empty text gives no
// parts. An empty element in PATH is therefore skipped and not read as the current directory.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in{std::string(text)};
    while (std::getline(in, part, separator)) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// The carriage return is among the trimmed characters, so files with Windows line ends compare
// equal too. A text of blanks alone gives an empty string.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The desktop's configuration and data directories, the user's own before the system's. EntryRuns
// depends on that order, because the first file found for an id decides.
class Desktop {
public:
    explicit Desktop(const EnvironmentLookup& getenv) : m_getenv(getenv) {
        const std::string home = Get("HOME");
        // A relative path in the variable is treated like an unset one, and the fallback under
        // HOME is taken.
        const auto base = [&](const char* variable, const char* fallback) {
            const std::string value = Get(variable);
            if (!value.empty() && fs::path(value).is_absolute()) {
                return fs::path(value);
            }
            return home.empty() ? fs::path() : fs::path(home) / fallback;
        };
        // The fallback stands in only for an empty or unset variable. Relative directories are
        // dropped one by one: "share:/opt/share" leaves "/opt/share".
        const auto list = [&](const char* variable, const char* fallback) {
            std::vector<fs::path> dirs;
            const std::string value = Get(variable);
            for (const auto& dir : Split(value.empty() ? fallback : value, ':')) {
                if (fs::path(dir).is_absolute()) {
                    dirs.emplace_back(dir);
                }
            }
            return dirs;
        };
        m_configDirs.push_back(base("XDG_CONFIG_HOME", ".config"));
        for (auto& dir : list("XDG_CONFIG_DIRS", "/etc/xdg")) {
            m_configDirs.push_back(std::move(dir));
        }
        m_dataDirs.push_back(base("XDG_DATA_HOME", ".local/share"));
        for (auto& dir : list("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) {
            m_dataDirs.push_back(std::move(dir));
        }
    }

    // A program by its command's first word: a path as it is, a name on the PATH.
    bool ProgramExists(const std::string& command) const {
        // Only the first word counts, so the arguments and field codes of an Exec line do no harm:
        // "firefox %u" is looked up as "firefox".
        const auto words = Split(Trim(command), ' ');
        if (words.empty()) {
            return false;
        }
        std::string program = words.front();
        program.erase(std::remove(program.begin(), program.end(), '"'), program.end());
        if (program.find('/') != std::string::npos) {
            return access(program.c_str(), X_OK) == 0 && !fs::is_directory(program);
        }
        for (const auto& dir : Split(Get("PATH"), ':')) {
            const fs::path candidate = fs::path(dir) / program;
            std::error_code ec;
            // A directory usually has the execute permission too, so access alone would accept one
            // that bears the program's name.
            if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate, ec)) {
                return true;
            }
        }
        return false;
    }

    // Whether a desktop entry of that id is installed, shown, not run in a terminal, and its
    // program is there.
    bool EntryRuns(const std::string& id) const {
        for (const auto& dir : m_dataDirs) {
            std::ifstream in(dir / "applications" / id);
            if (!in) {
                continue;
            }
            std::string line;
            std::string exec;
            // When given, TryExec is tested in place of Exec. An entry with neither leaves an
            // empty command, which ProgramExists refuses.
            std::string tryExec;
            bool inEntry = false;
            bool runs = true;
            while (std::getline(in, line)) {
                line = Trim(line);
                if (!line.empty() && line.front() == '[') {
                    // Other groups, such as those of an entry's additional actions, have Exec
                    // lines of their own, which must not replace the main one.
                    inEntry = line == "[Desktop Entry]";
                    continue;
                }
                if (!inEntry) {
                    continue;
                }
                // The first equals sign divides the line, so a value may contain more: "Exec=foo
                // --x=1" gives the key "Exec" and the value "foo --x=1".
                const auto equals = line.find('=');
                if (equals == std::string::npos) {
                    continue;
                }
                const std::string key = Trim(std::string_view(line).substr(0, equals));
                const std::string value = Trim(std::string_view(line).substr(equals + 1));
                if ((key == "Terminal" || key == "Hidden") && value == "true") {
                    // No later line sets it back to true.
                    runs = false;
                } else if (key == "Exec") {
                    exec = value;
                } else if (key == "TryExec") {
                    tryExec = value;
                }
            }
            // The first entry of that id found is the one the desktop uses.
            return runs && ProgramExists(tryExec.empty() ? exec : tryExec);
        }
        return false;
    }

    // The desktop ids that the group of the files (in order) lists for any of the types.
    std::vector<std::string> Listed(const std::vector<fs::path>& files, std::string_view group,
                                    const std::vector<std::string_view>& types) const {
        // The ids come in the order of the files and their lines, not of the types, and the same
        // id may appear more than once. A file that cannot be opened adds nothing.
        std::vector<std::string> ids;
        for (const auto& file : files) {
            std::ifstream in(file);
            std::string line;
            bool inGroup = false;
            while (std::getline(in, line)) {
                line = Trim(line);
                if (!line.empty() && line.front() == '[') {
                    // The whole line is compared, so the caller passes the group with its
                    // brackets.
                    inGroup = line == group;
                    continue;
                }
                const auto equals = line.find('=');
                if (!inGroup || equals == std::string::npos) {
                    continue;
                }
                const std::string key = Trim(std::string_view(line).substr(0, equals));
                if (std::find(types.begin(), types.end(), key) != types.end()) {
                    // The lists usually end with a semicolon; Split makes no empty id of it.
                    for (auto& id : Split(std::string_view(line).substr(equals + 1), ';')) {
                        ids.push_back(Trim(id));
                    }
                }
            }
        }
        return ids;
    }

    std::vector<fs::path> MimeAppsLists() const {
        std::vector<fs::path> files;
        for (const auto& dir : m_configDirs) {
            files.push_back(dir / "mimeapps.list");
        }
        for (const auto& dir : m_dataDirs) {
            files.push_back(dir / "applications" / "mimeapps.list");
        }
        return files;
    }

    std::vector<fs::path> MimeCaches() const {
        std::vector<fs::path> files;
        for (const auto& dir : m_dataDirs) {
            files.push_back(dir / "applications" / "mimeinfo.cache");
        }
        return files;
    }

    // An unset variable and an empty one look the same to the callers.
    std::string Get(const char* name) const {
        const char* value = m_getenv(name);
        return value != nullptr ? value : "";
    }

private:
    // Kept beyond the constructor because ProgramExists reads PATH at each call.
    EnvironmentLookup m_getenv;
    std::vector<fs::path> m_configDirs;
    std::vector<fs::path> m_dataDirs;
};

} // namespace

bool HasWebBrowser(const EnvironmentLookup& getenv) {
    const Desktop desktop(getenv);
    // BROWSER may name several commands, divided by colons; one that exists is enough.
    for (const auto& command : Split(desktop.Get("BROWSER"), ':')) {
        if (desktop.ProgramExists(command)) {
            return true;
        }
    }
    const std::vector<std::string_view> webTypes = {"x-scheme-handler/http",
                                                    "x-scheme-handler/https", "text/html"};
    for (const auto& id :
         desktop.Listed(desktop.MimeAppsLists(), "[Default Applications]", webTypes)) {
        // A default may outlast the program it names, so being listed is not enough.
        if (desktop.EntryRuns(id)) {
            return true;
        }
    }
    // Only browsers take http: an entry for text/html alone may be an editor.
    for (const auto& id :
         desktop.Listed(desktop.MimeCaches(), "[MIME Cache]", {"x-scheme-handler/http"})) {
        if (desktop.EntryRuns(id)) {
            return true;
        }
    }
    // Bare names without a slash, so each is looked up on the PATH. This is reached only when
    // neither the variable nor a desktop entry has led to a browser.
    constexpr const char* kBrowsers[] = {
        "x-www-browser",    "gnome-www-browser", "firefox",  "firefox-esr", "chromium",
        "chromium-browser", "google-chrome",     "epiphany", "konqueror",   "falkon"};
    return std::any_of(std::begin(kBrowsers), std::end(kBrowsers),
                       [&](const char* browser) { return desktop.ProgramExists(browser); });
}

bool HasWebBrowser() {
    // With a test's answer in place neither the environment nor the disk is looked at.
    if (const auto& answer = TestAnswer()) {
        return answer();
    }
    return HasWebBrowser([](const char* name) { return std::getenv(name); });
}

// Passing an empty function brings the real search back.
void SetWebBrowserForTesting(std::function<bool()> answer) {
    TestAnswer() = std::move(answer);
}

} // namespace mfx::qt
