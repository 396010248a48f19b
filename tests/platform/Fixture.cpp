#include "tests/platform/Fixture.h"

namespace mfx::conformance {

void Conformance::SetUp() {
    BeginCase();
}

void Conformance::TearDown() {
    if (main && main->m_hWnd != nullptr) {
        main->DestroyWindow();
    }
    main.reset();
    if (CWinApp* app = AfxGetApp()) {
        app->m_pMainWnd = nullptr;
    }
    Pump();
    EndCase();
}

Probe* Conformance::OpenMain() {
    main = std::make_unique<Probe>();
    AfxGetApp()->m_pMainWnd = main.get();
    if (main->Create(IDD_CONVERTER) == FALSE) {
        ADD_FAILURE() << "the converter's window was not created";
        return nullptr;
    }
    // The focus is on the first tab stop once the window system has made the window active
    // (at once on Win32; an X server answers in its own time).
    PumpUntil([this] { return FocusedControl() == Item(IDC_INPUT); });
    main->Clear();
    return main.get();
}

HWND Conformance::Item(int id) const {
    return main ? main->GetDlgItemHandle(id) : nullptr;
}

} // namespace mfx::conformance
