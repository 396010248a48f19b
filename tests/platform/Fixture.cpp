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
    Pump();
    main->Clear();
    return main.get();
}

HWND Conformance::Item(int id) const {
    return main ? main->GetDlgItemHandle(id) : nullptr;
}

} // namespace mfx::conformance
