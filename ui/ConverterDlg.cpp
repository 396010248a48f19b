// The converter window's frame: construction, control binding, the message map, start-up,
// painting while minimized and the exit sequence.
#include "ui/ConverterDlg.h"

#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "resources/resource.h"

using namespace mfx;

CConverterDlg::CConverterDlg(CWnd* pParent)
    : CDialog(IDD_CONVERTER, pParent), m_hIcon(LoadIcon(IDR_MAINFRAME)) {}

CConverterDlg::~CConverterDlg() = default;

void CConverterDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TO_UNIT, m_cbTo);
    DDX_Control(pDX, IDC_OUTPUT, m_edOutput);
    DDX_Control(pDX, IDC_FROM_UNIT, m_cbFrom);
    DDX_Control(pDX, IDC_INPUT, m_edInput);
    DDX_Control(pDX, IDC_CATEGORY, m_cbCategory);
}

// clang-format off
BEGIN_MESSAGE_MAP(CConverterDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_EXIT, OnExit)
    ON_BN_CLICKED(IDC_TRAY, OnPutToTray)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_MINIMIZE, OnMinimize)
    ON_WM_SHOWWINDOW()
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_CATEGORY, OnSelchangeCategory)
    ON_CBN_SELCHANGE(IDC_FROM_UNIT, OnSelchangeUnit)
    ON_CBN_SELCHANGE(IDC_TO_UNIT, OnSelchangeUnit)
    ON_EN_CHANGE(IDC_INPUT, OnChangeInput)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_PASTE, OnPaste)
    ON_BN_CLICKED(IDC_COPY, OnCopy)
    ON_COMMAND(ID_RUN_MINIMIZED, OnRunMinimized)
    ON_COMMAND(ID_RUN_NORMAL, OnRunNormal)
    ON_COMMAND(ID_RUN_TRAYIZED, OnRunTrayized)
    ON_WM_TIMER()
    ON_COMMAND(ID_TABLES_PHYSICAL, OnTablesPhysical)
    ON_COMMAND(ID_TABLES_ASTRONOMICAL, OnTablesAstronomical)
    ON_COMMAND(ID_ABOUT, OnAbout)
    ON_COMMAND(ID_TABLES_PREFIXES, OnTablesPrefixes)
    ON_COMMAND(ID_HELP, OnHelp)
    // The session's end keeps the run mode (OnEndSession).
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    // What is typed into a list chooses its entry (OnEditchange...).
    ON_CBN_EDITCHANGE(IDC_CATEGORY, OnEditchangeCategory)
    ON_CBN_EDITCHANGE(IDC_FROM_UNIT, OnEditchangeFrom)
    ON_CBN_EDITCHANGE(IDC_TO_UNIT, OnEditchangeTo)
    ON_CBN_KILLFOCUS(IDC_CATEGORY, OnKillfocusList)
    ON_CBN_KILLFOCUS(IDC_FROM_UNIT, OnKillfocusList)
    ON_CBN_KILLFOCUS(IDC_TO_UNIT, OnKillfocusList)
END_MESSAGE_MAP()
// clang-format on

int CConverterDlg::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/) {
    if (Default() == -1) {
        return -1;
    }
    m_bInTray = FALSE;
    m_bReady = FALSE;
    m_bExiting = FALSE;
    m_nRunMode = mx::kRunNormal;
    if (!LoadData()) {
        // The message has been shown; without a catalogue there is nothing to run. The status
        // is 1, not 0: a failed start must not look like a normal end to whoever started us.
        AfxExitProcess(1);
        return -1;
    }
    m_nCategory = m_nDefaultCategory;
    return 0;
}

BOOL CConverterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    NameControls();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        const std::string aboutItem = LoadString(IDS_ABOUTBOX);
        if (!aboutItem.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutItem);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_bReady = TRUE;
    FillCategories();
    LoadState();
    return TRUE;
}

void CConverterDlg::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    // Centred in the client area; C++ division truncates toward zero as required.
    const int x = (static_cast<int>(rect.right - rect.left) - cxIcon + 1) / 2;
    const int y = (static_cast<int>(rect.bottom - rect.top) - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CConverterDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CConverterDlg::OnExit() {
    // SaveState's message box runs a message loop, in which another WM_CLOSE (or a click on
    // Exit) would start the exit sequence again from inside itself: it runs once.
    if (m_bExiting) {
        return;
    }
    m_bExiting = TRUE;
    SaveState();
    // A window closed from outside while in the tray must not leave a dead icon behind.
    if (m_bInTray) {
        DeleteTrayIcon();
    }
    FreeData();
    DestroyWindow();
}

void CConverterDlg::OnClose() {
    OnExit();
}

// Escape would otherwise end the modeless dialog by hiding it, leaving nothing on the screen
// or in the tray to bring it back; minimizing keeps its taskbar button.
void CConverterDlg::OnCancel() {
    OnMinimize();
}

// Logging off or shutting down ends the process without the exit sequence; the run mode is
// kept all the same.
BOOL CConverterDlg::OnQueryEndSession() {
    return TRUE;
}

void CConverterDlg::OnEndSession(BOOL bEnding) {
    // Once the exit sequence has begun it has written the mode (or is showing why it could not);
    // a second end of the session, or a second signal, finds the first one's work done.
    if (!bEnding || m_bExiting) {
        return;
    }
    m_bExiting = TRUE;
    // Whoever ends the session waits for every program: nothing here may wait for the user.
    SaveStateQuietly();
    if (m_bInTray) {
        DeleteTrayIcon();
    }
}
