#include "tests/headless/TestDialog.h"

namespace mfx::test {

// clang-format off
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_WM_CREATE()
    ON_EN_CHANGE(IDC_INPUT, OnChangeInput)
    ON_EN_CHANGE(IDC_OUTPUT, OnChangeOutput)
    ON_CBN_SELCHANGE(IDC_CATEGORY, OnSelchangeCategory)
    ON_BN_CLICKED(IDC_TRAY, OnTray)
    ON_COMMAND(IDC_MINIMIZE, OnMinimizeButton)
    ON_COMMAND(ID_HELP, OnHelpCommand)
END_MESSAGE_MAP()
// clang-format on

} // namespace mfx::test
