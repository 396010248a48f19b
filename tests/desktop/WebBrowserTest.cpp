// Whether the desktop has a web browser for the help page, on desktops made of real folders
// and files: $BROWSER, the desktop's defaults, installed browsers' entries, the usual commands.
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>

#include "platform/qt/WebBrowser_qt.h"
#include "tests/support/TempFolder.h"

namespace mfx::qt {
namespace {

namespace fs = std::filesystem;

// Each test builds a small desktop in a temporary folder and asks HasWebBrowser about it through a
// lookup that reads m_env alone, so the real environment's variables don't reach the answer
// through that lookup. The constructor lays out empty folders and points the variables at them; a
// test then adds programs, entries and lists, calling Has() again after a change to see whether
// that change alone turned the answer.
class WebBrowserTest : public ::testing::Test {
protected:
    WebBrowserTest() {
        for (const char* dir : {"home/.config", "bin", "usr/share/applications", "etc/xdg"}) {
            fs::create_directories(m_root.Path() / dir);
        }
        // XDG_CONFIG_HOME and XDG_DATA_HOME stay unset, so the user's folders are the defaults
        // under HOME: .config and .local/share.
        m_env = {{"HOME", Path("home")},
                 {"PATH", Path("bin")},
                 {"XDG_DATA_DIRS", Path("usr/share")},
                 {"XDG_CONFIG_DIRS", Path("etc/xdg")}};
    }
    std::string Path(const std::string& relative) const {
        return (m_root.Path() / relative).string();
    }
    void Program(const std::string& name) const {
        m_root.Write("bin/" + name, "#!/bin/sh\n");
        // The execute bit makes the script a runnable command in the folder that PATH names.
        fs::permissions(m_root.Path() / "bin" / name, fs::perms::owner_all);
    }
    void Entry(const std::string& id, const std::string& body) const {
        m_root.Write("usr/share/applications/" + id, "[Desktop Entry]\nType=Application\n" + body);
    }
    bool Has() const {
        // A name not in the map gives null, as getenv does for an unset variable. The pointer
        // belongs to the map's string, so it holds only until that entry changes.
        return HasWebBrowser([this](const char* name) -> const char* {
            const auto it = m_env.find(name);
            return it != m_env.end() ? it->second.c_str() : nullptr;
        });
    }

    mx::test::TempFolder m_root;
    std::map<std::string, std::string> m_env;
};

TEST_F(WebBrowserTest, AnEditorForTextIsNoBrowser) {
    // This machine's case: vim takes text/plain (and so the page's source) in a terminal.
    Program("vim");
    Entry("vim.desktop", "Exec=vim %F\nTerminal=true\nMimeType=text/plain;\n");
    m_root.Write("usr/share/applications/mimeinfo.cache",
                 "[MIME Cache]\ntext/plain=vim.desktop;\n");
    EXPECT_FALSE(Has());
}

TEST_F(WebBrowserTest, BrowserVariableNamesAProgramThatExists) {
    // A colon separates two candidates: the first never exists, so the later true answer comes
    // from the second, with its %s argument set aside.
    m_env["BROWSER"] = "no-such-browser:lynx %s";
    EXPECT_FALSE(Has());
    Program("lynx");
    EXPECT_TRUE(Has());
    m_env["BROWSER"] = Path("bin/lynx");
    EXPECT_TRUE(Has());
}

TEST_F(WebBrowserTest, InstalledBrowsersEntryCountsWhenItsProgramIsThere) {
    Entry("firefox-esr.desktop",
          "Exec=firefox-esr %u\nMimeType=text/html;x-scheme-handler/http;\n");
    m_root.Write("usr/share/applications/mimeinfo.cache",
                 "[MIME Cache]\ntext/html=firefox-esr.desktop;\n"
                 "x-scheme-handler/http=firefox-esr.desktop;\n");
    EXPECT_FALSE(Has()) << "an entry whose program is gone";
    Program("firefox-esr");
    EXPECT_TRUE(Has());
}

TEST_F(WebBrowserTest, TheUsersDefaultCountsUnlessItRunsInATerminal) {
    Program("viewer");
    m_root.Write("home/.config/mimeapps.list",
                 "[Default Applications]\ntext/html=viewer.desktop\n");
    // The program is already there, so only Terminal=true can make the difference between this
    // answer and the next.
    Entry("viewer.desktop", "Exec=viewer %f\nTerminal=true\n");
    EXPECT_FALSE(Has());
    Entry("viewer.desktop", "Exec=viewer %f\n");
    EXPECT_TRUE(Has());
    // Found in the user's own applications folder too.
    fs::remove(m_root.Path() / "usr/share/applications/viewer.desktop");
    // The user's list still names viewer.desktop, but no folder holds that entry now.
    EXPECT_FALSE(Has());
    fs::create_directories(m_root.Path() / "home/.local/share/applications");
    m_root.Write("home/.local/share/applications/viewer.desktop",
                 "[Desktop Entry]\nExec=\"" + Path("bin/viewer") + "\" %f\n");
    EXPECT_TRUE(Has());
}

TEST_F(WebBrowserTest, UsualBrowserCommandOnThePath) {
    EXPECT_FALSE(Has());
    Program("x-www-browser");
    EXPECT_TRUE(Has());
}

} // namespace
} // namespace mfx::qt
