// A fixture that runs the converter on the real Qt widgets (offscreen platform) in a fresh
// working folder: the small catalogue of two categories, a state file as the test writes it,
// message boxes answered and recorded as they appear.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WinApp.h"
#include "platform/model/Records.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/TestHooks_qt.h"
#include "tests/core/SampleCatalogue.h"
#include "tests/support/TempFolder.h"
#include "ui/ConverterDlg.h"

namespace mx::qttest {

// Length (m, km, in) and Temperature (K, degC, degF), Temperature first shown.
inline constexpr std::string_view kSmallCatalogue = mx::test::kSampleCatalogue;

struct MessageRecord {
    std::string caption;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers every message box that opens (its default or only button) and records it. With echo,
// each box is also written to stderr, for tests whose process ends inside the program.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(bool echo = false);
    const std::vector<MessageRecord>& Seen() const { return m_seen; }

private:
    void Poll();
    QTimer m_timer;
    bool m_echo;
    std::vector<MessageRecord> m_seen;
};

class QtProgram : public ::testing::Test {
private:
    // First, so that it goes last: the working folder outlives the program's objects.
    mx::test::WorkFolder m_work;

protected:
    QtProgram();
    ~QtProgram() override;

    void Write(const std::string& name, std::string_view bytes) const;
    std::optional<std::string> Read(const std::string& name) const;
    const std::filesystem::path& Folder() const { return m_work.Path(); }

    // Opens the Qt session only.
    void OpenSession();
    // Opens the session and starts the converter window; false when it did not come up.
    bool Start(bool trayAvailable = false);
    // For a start that must end the process by itself (inside EXPECT_EXIT): each message box is
    // echoed to stderr; a window that comes up anyway ends the process with status 3.
    void StartExpectingTheEnd();
    // Runs the event loop for a while, or until the condition holds.
    static void Pump(int milliseconds = 20);
    static bool WaitFor(const std::function<bool()>& condition, int milliseconds = 3000);

    // The converter window, or null once it is gone.
    mfx::HWND Main() const;
    // A window's record as the model keeps it (read-only, as the view reads it).
    static const mfx::WindowRecord& Rec(mfx::HWND hwnd);
    QWidget* Window() const;
    template <typename T> T* Control(int id) const { return qobject_cast<T*>(ControlWidget(id)); }
    QWidget* ControlWidget(int id) const;
    QAction* MenuAction(mfx::UINT id) const;
    std::string Text(int id) const; // a control's text as the program sees it (bytes)
    const std::vector<MessageRecord>& Messages() const { return m_answerer->Seen(); }

    // Runs body once the next modal dialog of the program is up, while trigger runs (trigger
    // opens the dialog and returns when it has closed).
    void WithModalDialog(const std::function<void()>& trigger,
                         const std::function<void(mfx::HWND)>& body);
    // The widget of a dialog's control, or null.
    static QWidget* ControlOf(mfx::HWND dialog, int id);
    // The live top-level windows.
    static std::vector<mfx::HWND> TopLevelWindows();

    mfx::CWinApp m_app;
    std::unique_ptr<mfx::qt::Session> m_session;
    std::unique_ptr<MessageBoxAnswerer> m_answerer;
    std::unique_ptr<CConverterDlg> m_dlg;
};

} // namespace mx::qttest
