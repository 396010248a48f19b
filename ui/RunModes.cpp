// The start-up mode: read from ConvStat.Dat at start, chosen in the Run menu (it takes effect
// at the next start only), written back by the exit sequence.
#include "resources/resource.h"
#include "ui/ConverterDlg.h"

#include <cstdio>
#include <string>

using namespace mfx;

namespace {
constexpr const char* kStateFile = "ConvStat.Dat";
constexpr UINT_PTR kTrayTimer = 1;
constexpr UINT kTrayTimerDelayMs = 1;

UINT CheckFor(bool checked) {
    return static_cast<UINT>(MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}
} // namespace

void CConverterDlg::LoadState() {
    const mx::StateReadResult read = mx::ReadRunMode(kStateFile);
    if (read.error) {
        MessageBox(mx::StateErrorMessage(*read.error), mx::StateErrorCaption(*read.error),
                   MB_ICONERROR);
        return;
    }
    m_nRunMode = read.mode;
    UpdateRunMenu();
    if (m_nRunMode == mx::kRunMinimized) {
        OnMinimize();
    }
    if (m_nRunMode == mx::kRunTray) {
        // The tray comes once the message loop runs, after the window has been shown.
        SetTimer(kTrayTimer, kTrayTimerDelayMs, nullptr);
    }
}

void CConverterDlg::SaveState() {
    if (const auto error = mx::WriteRunMode(kStateFile, m_nRunMode)) {
        MessageBox(mx::StateErrorMessage(*error), mx::StateErrorCaption(*error), MB_ICONERROR);
    }
}

void CConverterDlg::SaveStateQuietly() {
    if (const auto error = mx::WriteRunMode(kStateFile, m_nRunMode)) {
        // A terminal or the session's log shows the standard error; a Windows program has none,
        // and the line goes nowhere.
        const std::string line =
            std::string("Mensuratrix: ").append(mx::StateErrorMessage(*error)).append("\n");
        std::fputs(line.c_str(), stderr);
    }
}

void CConverterDlg::UpdateRunMenu() {
    CMenu* pMenu = GetMenu();
    if (pMenu == nullptr) {
        return;
    }
    pMenu->CheckMenuItem(ID_RUN_NORMAL, CheckFor(m_nRunMode == mx::kRunNormal));
    pMenu->CheckMenuItem(ID_RUN_MINIMIZED, CheckFor(m_nRunMode == mx::kRunMinimized));
    pMenu->CheckMenuItem(ID_RUN_TRAYIZED, CheckFor(m_nRunMode == mx::kRunTray));
}

void CConverterDlg::OnRunMinimized() {
    m_nRunMode = mx::kRunMinimized;
    UpdateRunMenu();
}

void CConverterDlg::OnRunTrayized() {
    m_nRunMode = mx::kRunTray;
    UpdateRunMenu();
}

void CConverterDlg::OnRunNormal() {
    m_nRunMode = mx::kRunNormal;
    UpdateRunMenu();
}

void CConverterDlg::OnMinimize() {
    ShowWindow(SW_MINIMIZE);
}

void CConverterDlg::OnTimer(UINT_PTR /*nIDEvent*/) {
    OnPutToTray();
    KillTimer(kTrayTimer);
    Default();
}
