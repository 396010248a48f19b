// Switching the converter window's category to a large one and back on the real widgets: the
// time the program takes to handle the user's choice of the large category (CB_SETCURSEL, then
// CBN_SELCHANGE as a choice from the list delivers it), as bench/win32/SwitchTimer.cpp
// measures it of Mensuratrix.exe under Wine. Prints each switch's milliseconds, one a line.
//   mx_switch_bench FOLDER SWITCHES
// FOLDER holds ConvData.Dat, whose category 0 is small and category 1 the large one.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/ConverterApp.h"
#include "platform/WinApp.h"
#include "platform/qt/Session_qt.h"
#include "resources/resource.h"
#include "ui/ConverterDlg.h"

namespace {

void Choose(CConverterDlg& dlg, mfx::CWnd& category, int index) {
    category.SendMessage(CB_SETCURSEL, static_cast<mfx::WPARAM>(index), 0);
    dlg.SendMessage(WM_COMMAND, mfx::MAKEWPARAM(IDC_CATEGORY, CBN_SELCHANGE),
                    reinterpret_cast<mfx::LPARAM>(category.m_hWnd));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mx_switch_bench FOLDER SWITCHES\n");
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    const int switches = std::atoi(argv[2]);
    mfx::CWinApp app;
    mfx::qt::Session session(argc, argv);
    CConverterDlg dlg;
    if (StartConverterWindow(app, dlg) == FALSE) {
        return 1;
    }
    mfx::CWnd* category = dlg.GetDlgItem(IDC_CATEGORY);
    if (category == nullptr) {
        return 1;
    }
    QCoreApplication::processEvents();
    for (int i = 0; i < switches; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Choose(dlg, *category, 1);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        std::printf("%.3f\n", took.count());
        QCoreApplication::processEvents();
        Choose(dlg, *category, 0);
        QCoreApplication::processEvents();
    }
    dlg.DestroyWindow();
    return 0;
}
