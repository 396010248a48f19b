// The converter window: a modeless dialog on template IDD_CONVERTER that owns the catalogue,
// the current category, the run mode and the tray record for the whole run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "platform/Dialog.h"
#include "platform/Shell.h"
#include "state/RunMode.h"

// The entry that a text typed into a list chooses: the first whose text begins with it,
// ignoring the case of A-Z; when none does, the first that begins with the longest beginning
// of it that some entry begins with; -1 when no entry begins even with its first byte, for an
// empty text and for no entries.
int EntryForTypedText(const std::vector<std::string>& entries, std::string_view typed);

class CConverterDlg : public mfx::CDialog {
public:
    explicit CConverterDlg(mfx::CWnd* pParent = nullptr);
    ~CConverterDlg() override;

protected:
    void DoDataExchange(mfx::CDataExchange* pDX) override;
    mfx::LRESULT WindowProc(mfx::UINT message, mfx::WPARAM wParam, mfx::LPARAM lParam) override;
    mfx::BOOL OnInitDialog() override;
    // Escape: the window has no Cancel of its own; see ConverterDlg.cpp.
    void OnCancel() override;

    // Frame, start-up and exit
    int OnCreate(mfx::LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    mfx::HCURSOR OnQueryDragIcon();
    void OnExit();
    void OnClose();
    mfx::BOOL OnQueryEndSession();
    void OnEndSession(mfx::BOOL bEnding);

    // The catalogue
    mfx::BOOL LoadData();
    void FreeData();

    // Conversion and the clipboard
    void FillCategories();
    void OnSelchangeCategory();
    void OnSelchangeUnit();
    void OnChangeInput();
    // The Paste button always takes the clipboard's quantity; the window's own showing,
    // minimizing and restoring leave its own Copy alone.
    enum class PasteTrigger { Button, Automatic };
    void PasteQuantity(PasteTrigger trigger);
    void OnPaste();
    void OnShowWindow(mfx::BOOL bShow, mfx::UINT nStatus);
    void OnSize(mfx::UINT nType, int cx, int cy);
    void OnCopy();
    void Convert();

    // Typing in the lists
    void OnEditchangeCategory();
    void OnEditchangeFrom();
    void OnEditchangeTo();
    void OnKillfocusList();

    // Run modes and the tray
    void LoadState();
    void SaveState();
    // The same at the session's end: a failure goes to the standard error, never to a box.
    void SaveStateQuietly();
    void UpdateRunMenu();
    void OnRunMinimized();
    void OnRunTrayized();
    void OnRunNormal();
    void OnPutToTray();
    void OnMinimize();
    void OnTimer(mfx::UINT_PTR nIDEvent);

    // About box and help
    void OnSysCommand(mfx::UINT nID, mfx::LPARAM lParam);
    void OnAbout();
    void OnHelp();
    void OnDestroy();

    // Reference tables
    void OnTablesPhysical();
    void OnTablesAstronomical();
    void OnTablesPrefixes();

    DECLARE_MESSAGE_MAP()

private:
    // The names a screen reader speaks for the fields and lists (AccessibleNames.cpp).
    void NameControls();
    std::span<const mx::Category> Categories() const;
    // Selects the entry that the text typed into the list chooses (EntryForTypedText), the text
    // and its selection left as typed; when the text chooses none, the entry at keep is
    // selected again (the list's own editing has cleared its selection). The entry, or CB_ERR.
    int SelectTypedEntry(mfx::CComboBox& list, int keep);
    // The unit at a list position of the current category, or null when there is none.
    const mx::Unit* CurrentUnit(int nIndex) const;
    // Registers the tray icon; false when the shell refuses it.
    bool AddTrayIcon();
    void DeleteTrayIcon();
    // Shows the window and deletes the icon: the left press on the icon, or Restore.
    void RestoreFromTray();
    // The icon's menu on the right button: Restore, or Exit (the exit sequence).
    void OnTrayMenu();

    mfx::CComboBox m_cbTo;
    mfx::CEdit m_edOutput;
    mfx::CComboBox m_cbFrom;
    mfx::CEdit m_edInput;
    mfx::CComboBox m_cbCategory;
    mfx::HICON m_hIcon = nullptr;
    mfx::BOOL m_bReady = FALSE;
    // The catalogue as loaded; m_pCategories and m_nCategories view it while it is held.
    mx::Catalogue m_catalogue;
    const mx::Category* m_pCategories = nullptr;
    std::int32_t m_nCategories = 0;
    std::int32_t m_nCategory = 0;
    // The unit list positions that the result field was last worked out with: the user's
    // choice, which a text typed into a list that chooses no entry leaves as it was.
    int m_nConvertedFrom = CB_ERR;
    int m_nConvertedTo = CB_ERR;
    std::int32_t m_nDefaultCategory = 0;
    mx::RunMode m_nRunMode = mx::kRunNormal;
    mfx::BOOL m_bInTray = FALSE;
    mfx::BOOL m_bExiting = FALSE; // the exit sequence has begun
    mfx::NOTIFYICONDATA m_nid{};
};
