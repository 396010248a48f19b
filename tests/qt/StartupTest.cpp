// Start-up, the run modes with their state file and messages, and the exit sequence, on the
// real widgets.
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>

#include "app/ConverterApp.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/TestHooks_qt.h"
#include "resources/resource.h"
#include "tests/qt/QtProgram.h"

namespace mx::qttest {
namespace {

using StartupTest = QtProgram;

// An action that is missing or not checkable counts as unchecked.
bool Checked(QAction* action) {
    return action != nullptr && action->isCheckable() && action->isChecked();
}

// The fixture writes no ConvStat.Dat, so this start meets a folder with the catalogue alone.
TEST_F(StartupTest, FirstStartReportsTheMissingStateFileAndComesUpCentred) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Can't open ConvStat.Dat!");
    EXPECT_EQ(Messages()[0].caption, "File open error");
    EXPECT_EQ(Messages()[0].icon, QMessageBox::Critical);

    QWidget* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("The Mensuratrix"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::center gives whole pixels, so the two centres may differ by rounding.
    EXPECT_NEAR(window->frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(window->frameGeometry().center().y(), screen.center().y(), 2);

    // The catalogue's default category, its default unit on both sides, the empty input's 0.
    EXPECT_EQ(Text(IDC_CATEGORY), "Temperature");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "degree Celsius (degC)");
    EXPECT_EQ(Text(IDC_TO_UNIT), "degree Celsius (degC)");
    EXPECT_EQ(Text(IDC_OUTPUT), "0");
    EXPECT_EQ(QApplication::focusWidget(), ControlWidget(IDC_INPUT));
    // With no state read, no mode is marked, whereas a file holding "0" marks the normal one.
    for (mfx::UINT id :
         {mfx::UINT{ID_RUN_NORMAL}, mfx::UINT{ID_RUN_MINIMIZED}, mfx::UINT{ID_RUN_TRAYIZED}}) {
        EXPECT_FALSE(Checked(MenuAction(id))) << id;
    }
    auto* help = Control<QPushButton>(ID_HELP);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

TEST_F(StartupTest, TabWalksTheControlsInTemplateOrder) {
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start());
    const int order[] = {IDC_INPUT,  IDC_FROM_UNIT, IDC_TO_UNIT, IDC_CATEGORY,
                         IDC_TRAY,   IDC_MINIMIZE,  IDC_EXIT,    ID_HELP,
                         IDC_OUTPUT, IDC_PASTE,     IDC_COPY,    IDC_INPUT};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QWidget* expected = ControlWidget(order[i]);
        // The focus may sit on a widget inside the control, so an ancestor counts as a match too.
        EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus)) << "step " << i;
        // Sent to the widget that has the focus now, so each step goes on from where the last one
        // led.
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

// One state file's text and what should follow from it: messages is the number of boxes at the
// start, writtenBack the file's text after the exit.
struct ModeCase {
    const char* stateFile;
    int messages;
    mfx::UINT checked; // 0: no check mark
    bool minimized;
    const char* writtenBack;
};

class StartupModeTest : public QtProgram, public ::testing::WithParamInterface<ModeCase> {};

// Runs a whole life of the program for each ModeCase: the file is written before Start, which
// reads it, and compared again after the Exit button has closed the window.
TEST_P(StartupModeTest, StateFileDecidesTheStartAndIsWrittenBackAtExit) {
    const ModeCase& c = GetParam();
    Write("ConvStat.Dat", c.stateFile);
    ASSERT_TRUE(Start());
    // Lets work that the start left in the event queue run before the state is checked.
    Pump();
    EXPECT_EQ(static_cast<int>(Messages().size()), c.messages);
    for (mfx::UINT id :
         {mfx::UINT{ID_RUN_NORMAL}, mfx::UINT{ID_RUN_MINIMIZED}, mfx::UINT{ID_RUN_TRAYIZED}}) {
        // Where checked is 0, as for "010", no id matches and all three entries must be unmarked.
        EXPECT_EQ(Checked(MenuAction(id)), id == c.checked) << id;
    }
    EXPECT_EQ(m_dlg->IsIconic() != FALSE, c.minimized);
    // Qt counts a minimized window as visible, which tells this state from the tray, where the
    // window is hidden.
    EXPECT_TRUE(Window()->isVisible());

    QTest::mouseClick(Control<QPushButton>(IDC_EXIT), Qt::LeftButton);
    EXPECT_TRUE(mfx::qt::QuitPosted());
    EXPECT_EQ(Main(), nullptr);
    // Read gives an optional, so a file that is missing after the exit fails here as well.
    EXPECT_EQ(Read("ConvStat.Dat"), std::string(c.writtenBack));
}

// The index is the case's place in the Values list below, so the names must keep the same order
// and number: a case added there needs its name here.
std::string ModeName(const ::testing::TestParamInfo<ModeCase>& param) {
    static const char* const names[] = {"Normal",   "Minimized", "Octal",
                                        "Negative", "Letters",   "Blank"};
    return names[param.index];
}

// The number is read with C's prefixes: "010" is octal 8, which is no run mode, so nothing is
// marked, yet 8 is written back. "-1" is kept in the same way. Letters count as 0 without a
// message, while a blank file gives a message, marks nothing and still ends as "0".
INSTANTIATE_TEST_SUITE_P(Modes, StartupModeTest,
                         ::testing::Values(ModeCase{"0", 0, ID_RUN_NORMAL, false, "0"},
                                           ModeCase{"1", 0, ID_RUN_MINIMIZED, true, "1"},
                                           ModeCase{"010", 0, 0, false, "8"},
                                           ModeCase{"-1", 0, 0, false, "-1"},
                                           ModeCase{"abc", 0, ID_RUN_NORMAL, false, "0"},
                                           ModeCase{"  \n", 1, 0, false, "0"}),
                         ModeName);

// An empty file opens but yields no number, so its message and caption differ from those of a file
// that cannot be opened.
TEST_F(StartupTest, EmptyStateFileIsReportedAsAReadError) {
    Write("ConvStat.Dat", "");
    ASSERT_TRUE(Start());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Error in state file!");
    EXPECT_EQ(Messages()[0].caption, "File read error");
}

TEST_F(StartupTest, TrayModeGoesToTheTrayOnceTheLoopRunsAndAPressBringsItBack) {
    Write("ConvStat.Dat", "2");
    ASSERT_TRUE(Start(/*trayAvailable=*/true));
    // The window is hidden only as events are handled, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(WaitFor([&] { return !Window()->isVisible(); }));
    EXPECT_TRUE(Checked(MenuAction(ID_RUN_TRAYIZED)));
    QSystemTrayIcon* icon = mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(), QStringLiteral("The Mensuratrix"));
    EXPECT_FALSE(icon->icon().isNull());

    // The right button opens the icon's menu, which the user dismisses here; the left press
    // returns.
    bool dismissed = false;
    // Scheduled before the menu is opened, because the emit below may not return until the menu
    // closes. If no popup is up after 50 ms, dismissed stays false and the wait fails.
    QTimer::singleShot(50, [&dismissed] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menu->close();
            dismissed = true;
        }
    });
    // The signal is emitted directly, as there is no tray to click on the offscreen platform.
    Q_EMIT icon->activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(WaitFor([&] { return dismissed; }));
    Pump();
    EXPECT_FALSE(Window()->isVisible());
    Q_EMIT icon->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(Window()->isVisible());
    // The icon goes when the window returns, so the pointer fetched above must not be used from
    // here on.
    EXPECT_EQ(mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1), nullptr);
}

TEST_F(StartupTest, WithoutANotificationAreaTheWindowIsMinimizedInstead) {
    Write("ConvStat.Dat", "2");
    ASSERT_TRUE(Start(/*trayAvailable=*/false));
    // The tray start falls back to a minimized start; the window keeps its taskbar button.
    ASSERT_TRUE(WaitFor([&] { return Window()->isMinimized(); }));
    // Minimized and visible together show that the window was not hidden, which without an icon
    // would leave no way back to it.
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1), nullptr);
    Window()->showNormal();
    ASSERT_TRUE(WaitFor([&] { return !Window()->isMinimized(); }));
    // The tray button has to fall back in the same way as the start did.
    QTest::mouseClick(Control<QPushButton>(IDC_TRAY), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Window()->isMinimized(); }));
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1), nullptr);
    // The fallback is no choice of the user's: the mode stays the tray.
    Window()->showNormal();
    ASSERT_TRUE(WaitFor([&] { return !Window()->isMinimized(); }));
    QTest::mouseClick(Control<QPushButton>(IDC_EXIT), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Read("ConvStat.Dat") == std::optional<std::string>("2"); }));
}

TEST_F(StartupTest, RunMenuMovesTheCheckMarkOnlyAndTheChoiceIsStored) {
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start());
    MenuAction(ID_RUN_TRAYIZED)->trigger();
    EXPECT_TRUE(Checked(MenuAction(ID_RUN_TRAYIZED)));
    EXPECT_FALSE(Checked(MenuAction(ID_RUN_NORMAL)));
    EXPECT_TRUE(Window()->isVisible());
    // Choosing the checked entry again leaves its mark (Qt would toggle it off).
    MenuAction(ID_RUN_TRAYIZED)->trigger();
    EXPECT_TRUE(Checked(MenuAction(ID_RUN_TRAYIZED)));
    // A menu choice is held in memory until the exit: the file still says 0 here and says 2 after
    // the Exit button.
    EXPECT_EQ(Read("ConvStat.Dat"), std::string("0"));
    QTest::mouseClick(Control<QPushButton>(IDC_EXIT), Qt::LeftButton);
    EXPECT_EQ(Read("ConvStat.Dat"), std::string("2"));
}

TEST_F(StartupTest, CloseBoxAndAltF4RunTheExitSequence) {
    for (bool closeBox : {true, false}) {
        Write("ConvStat.Dat", "0");
        ASSERT_TRUE(Start());
        // Changes the mode so that the file shows whether the exit sequence ran: it must turn from
        // 0 to 2, which a window that merely vanished would not do.
        MenuAction(ID_RUN_TRAYIZED)->trigger();
        if (closeBox) {
            Window()->close();
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
        }
        EXPECT_TRUE(WaitFor([&] { return Main() == nullptr; })) << closeBox;
        EXPECT_TRUE(mfx::qt::QuitPosted());
        EXPECT_EQ(Read("ConvStat.Dat"), std::string("2")) << closeBox;
        // The next round opens a session of its own, so this one is taken down first, in the same
        // order as in the fixture's destructor.
        m_dlg.reset();
        m_answerer.reset();
        m_session.reset();
    }
}

TEST_F(StartupTest, UnwritableStateFileIsReportedAtExitAndTheExitGoesOn) {
    // A directory under the file's name cannot be opened for writing whatever rights the user has,
    // so the test also works for root.
    std::filesystem::create_directory(Folder() / "ConvStat.Dat");
    ASSERT_TRUE(Start());
    QTest::mouseClick(Control<QPushButton>(IDC_EXIT), Qt::LeftButton);
    ASSERT_FALSE(Messages().empty());
    // The start may have reported the same file already, so the last message is the one that
    // belongs to the exit.
    EXPECT_EQ(Messages().back().text, "Can't open ConvStat.Dat!");
    EXPECT_EQ(Messages().back().caption, "File open error");
    EXPECT_TRUE(mfx::qt::QuitPosted());
    EXPECT_EQ(Main(), nullptr);
}

TEST_F(StartupTest, CloseRequestWhileInTheTrayEndsTheProgramAndTheIconGoesWithIt) {
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start(/*trayAvailable=*/true));
    QTest::mouseClick(Control<QPushButton>(IDC_TRAY), Qt::LeftButton);
    // Kept in a local because the dialog's own handle may be cleared once the window is destroyed,
    // and the icon is looked up by it afterwards.
    const mfx::HWND hWnd = m_dlg->m_hWnd;
    ASSERT_NE(mfx::qt::testing::TrayIconOf(hWnd, 1), nullptr);
    Window()->close(); // the window manager's close request, as from a taskbar
    EXPECT_TRUE(WaitFor([&] { return Main() == nullptr; }));
    EXPECT_TRUE(mfx::qt::QuitPosted());
    // Going to the tray by the button is no choice of a run mode, so the stored 0 stays.
    EXPECT_EQ(Read("ConvStat.Dat"), std::string("0"));
    EXPECT_EQ(mfx::qt::testing::TrayIconOf(hWnd, 1), nullptr);
}

TEST_F(StartupTest, MessageBoxWhileInTheTrayDoesNotEndTheProgram) {
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start(/*trayAvailable=*/true));
    QTest::mouseClick(Control<QPushButton>(IDC_TRAY), Qt::LeftButton);
    ASSERT_FALSE(Window()->isVisible());
    // With its owner hidden, the box is the last visible window when the answerer closes it, and
    // by default Qt quits the application at that point.
    m_dlg->MessageBox("hidden owner", "test", MB_OK);
    Pump(50);
    EXPECT_FALSE(mfx::qt::QuitPosted());
    EXPECT_NE(Main(), nullptr);
}

TEST_F(StartupTest, MissingCatalogueEndsTheProcessWithStatusOneAfterItsMessage) {
    std::filesystem::remove(Folder() / "ConvData.Dat");
    // EXPECT_EXIT runs the start in a child process and matches the pattern against its stderr,
    // where the answerer echoes the box.
    EXPECT_EXIT(StartExpectingTheEnd(), ::testing::ExitedWithCode(1),
                "message box \\[File open error\\] Can't open ConvData.Dat!");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "ConvStat.Dat"));
}

} // namespace
} // namespace mx::qttest
