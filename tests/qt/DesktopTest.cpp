// The program on a desktop: the end by a signal, and the help page found where it is installed.
#include <QApplication>
#include <QTest>
#include <csignal>
#include <fstream>

#include "platform/qt/Help_qt.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/Signals_qt.h"
#include "platform/qt/TestHooks_qt.h"
#include "resources/resource.h"
#include "tests/qt/QtProgram.h"

namespace mx::qttest {
namespace {

using DesktopTest = QtProgram;

// The parameter is the number of the signal that the body raises, so one body covers each signal
// listed in the instantiation.
class EndBySignalTest : public QtProgram, public ::testing::WithParamInterface<int> {};

TEST_P(EndBySignalTest, SignalEndsTheRunKeepingTheChosenModeAndTheTrayIconGoes) {
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start(/*trayAvailable=*/true));
    MenuAction(ID_RUN_MINIMIZED)->trigger();
    QTest::mouseClick(Control<QPushButton>(IDC_TRAY), Qt::LeftButton);
    // Copied now because the tray icon is looked up once more after Shutdown(), and that lookup
    // then needs nothing from m_dlg.
    const mfx::HWND hWnd = m_dlg->m_hWnd;
    ASSERT_NE(mfx::qt::testing::TrayIconOf(hWnd, 1), nullptr);
    {
        mfx::qt::TerminationSignals endBySignal;
        ASSERT_TRUE(endBySignal.Installed());
        std::raise(GetParam());
        // The quit is waited for instead of being expected the moment raise() returns.
        EXPECT_TRUE(WaitFor([] { return mfx::qt::QuitPosted(); }));
        EXPECT_EQ(mfx::qt::QuitCode(), 0);
    }
    // The file began as "0", and choosing ID_RUN_MINIMIZED turns it into "1". It is read before
    // Shutdown(), so the mode has to be on disk by then.
    EXPECT_EQ(Read("ConvStat.Dat"), std::string("1"));
    EXPECT_TRUE(Messages().empty());
    m_session->Shutdown();
    EXPECT_EQ(mfx::qt::testing::TrayIconOf(hWnd, 1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, EndBySignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST_F(DesktopTest, SignalWhileAModalDialogIsOpenEndsItsLoopToo) {
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start());
    MenuAction(ID_RUN_TRAYIZED)->trigger();
    // Has to be alive before the dialog opens, since SIGTERM is raised inside the dialog's loop
    // and its default action would end the whole test process.
    mfx::qt::TerminationSignals endBySignal;
    // Tells a dialog that never opened apart from a signal that failed to end the loop.
    bool bodyRan = false;
    WithModalDialog([&] { MenuAction(ID_ABOUT)->trigger(); },
                    [&](mfx::HWND) {
                        bodyRan = true;
                        std::raise(SIGTERM);
                        // The About box's loop ends by the quit, not by anything done here.
                        Pump(200);
                    });
    EXPECT_TRUE(bodyRan);
    EXPECT_TRUE(mfx::qt::QuitPosted());
    EXPECT_EQ(Read("ConvStat.Dat"), std::string("2"));
}

TEST_F(DesktopTest, HandlersAreThePreviousOnesAgainAfterwards) {
    OpenSession();
    {
        mfx::qt::TerminationSignals endBySignal;
        ASSERT_TRUE(endBySignal.Installed());
        // One at a time: a second one leaves the first in charge.
        mfx::qt::TerminationSignals second;
        EXPECT_FALSE(second.Installed());
    }
    // Both objects are gone here. With a null new action, sigaction() only reads the current
    // handler and changes nothing.
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        ASSERT_EQ(sigaction(signalNumber, nullptr, &current), 0);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << signalNumber;
    }
}

TEST_F(DesktopTest, ASignalIgnoredByWhoeverStartedUsStaysIgnored) {
    // nohup, or a shell's background job: SIGHUP (or SIGINT) ignored before the program starts.
    OpenSession();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    // The former handler is kept in before, for the last line to put back, because signal handling
    // belongs to the whole process and not to one test.
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    {
        mfx::qt::TerminationSignals endBySignal;
        ASSERT_TRUE(endBySignal.Installed());
        struct sigaction hup {};
        ASSERT_EQ(sigaction(SIGHUP, nullptr, &hup), 0);
        EXPECT_EQ(hup.sa_handler, SIG_IGN);
        struct sigaction term {};
        ASSERT_EQ(sigaction(SIGTERM, nullptr, &term), 0);
        // SIGTERM is the contrast: its handler did change, so SIGHUP was left alone because it was
        // ignored and not because nothing was installed.
        EXPECT_NE(term.sa_handler, SIG_DFL);
        std::raise(SIGHUP);
        // A quit that must not come can't be waited for, so events get 50 ms to bring one before
        // the check.
        Pump(50);
        EXPECT_FALSE(mfx::qt::QuitPosted());
    }
    struct sigaction after {};
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    sigaction(SIGHUP, &before, nullptr);
}

// One row of the test: the files to create under Folder(), and the one of them, or the fallback
// path, that the search must return.
struct HelpLayout {
    const char* name;
    std::vector<const char*> pages; // relative to the prefix; the executable is in bin/
    const char* found;              // relative to the prefix
};

class HelpPageTest : public QtProgram, public ::testing::WithParamInterface<HelpLayout> {};

TEST_P(HelpPageTest, PageIsFoundBesideTheProgramOrWhereItIsInstalled) {
    const HelpLayout& layout = GetParam();
    // Made in every layout, even when no page lies in it, because it is passed to the search as
    // the program's folder.
    std::filesystem::create_directories(Folder() / "bin");
    for (const char* page : layout.pages) {
        std::filesystem::create_directories((Folder() / page).parent_path());
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the search runs.
        std::ofstream(Folder() / page) << "<html></html>";
    }
    EXPECT_EQ(mfx::qt::FindHelpPage((Folder() / "bin").string(), "mensuratrix"),
              (Folder() / layout.found).string());
}

// The rows with two pages fix the order of preference: bin/ wins over share/mensuratrix/, and that
// wins over share/doc/mensuratrix/.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HelpPageTest,
    ::testing::Values(
        HelpLayout{"BesideTheProgram",
                   {"bin/mensuratrix.html", "share/mensuratrix/mensuratrix.html"},
                   "bin/mensuratrix.html"},
        HelpLayout{"ProgramData",
                   {"share/mensuratrix/mensuratrix.html", "share/doc/mensuratrix/mensuratrix.html"},
                   "share/mensuratrix/mensuratrix.html"},
        HelpLayout{"Documentation",
                   {"share/doc/mensuratrix/mensuratrix.html"},
                   "share/doc/mensuratrix/mensuratrix.html"},
        // Nowhere: the place beside the program, where Help reports it missing.
        HelpLayout{"Nowhere", {"share/mensuratrix/other.html"}, "bin/mensuratrix.html"}),
    [](const ::testing::TestParamInfo<HelpLayout>& param) {
        return std::string(param.param.name);
    });

} // namespace
} // namespace mx::qttest
