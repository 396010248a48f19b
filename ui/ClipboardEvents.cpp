// Quantities from and results to the clipboard: the Paste and Copy buttons, and the paste that
// follows every showing, minimizing and restoring of the window.
#include "catalogue/QuantityText.h"
#include "platform/Clipboard.h"
#include "ui/ConverterDlg.h"
#include "ui/OwnCopy.h"

using namespace mfx;

void CConverterDlg::PasteQuantity(PasteTrigger trigger) {
    if (!IsClipboardFormatAvailable(CF_TEXT)) {
        return;
    }
    {
        CClipboard clipboard(*this);
        // A clipboard that cannot be opened, or offers no block, gives nothing to take.
        if (clipboard.IsOpen()) {
            const std::string_view text = clipboard.LockText();
            // The window's own result coming back would replace the value it was computed from.
            if (trigger == PasteTrigger::Automatic && IsOwnCopy(text)) {
                return;
            }
            const mx::ClipboardQuantity quantity = mx::SplitClipboardQuantity(text);
            if (quantity.outcome != mx::ClipboardOutcome::NoQuantity) {
                // Runs OnChangeInput on the number before the symbol is looked at.
                m_edInput.SetWindowText(quantity.numberText);
                if (quantity.outcome == mx::ClipboardOutcome::NumberAndSymbol) {
                    for (const mx::UnitMatch& match :
                         mx::FindUnitsBySymbol(Categories(), quantity.symbolText)) {
                        m_cbCategory.SetCurSel(match.categoryIndex);
                        OnSelchangeCategory();
                        m_cbFrom.SetCurSel(match.unitIndex);
                        Convert();
                    }
                }
            }
        }
    }
    // The whole text selected, then the caret brought into view: one request each.
    m_edInput.SetSel(0, -1, TRUE);
    m_edInput.ScrollCaret();
}

void CConverterDlg::OnPaste() {
    PasteQuantity(PasteTrigger::Button);
}

void CConverterDlg::OnShowWindow(BOOL bShow, UINT /*nStatus*/) {
    Default();
    if (bShow) {
        PasteQuantity(PasteTrigger::Automatic);
    }
}

void CConverterDlg::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
    Default();
    // The WM_SIZE of the window's creation comes before the controls are bound.
    if (m_bReady) {
        PasteQuantity(PasteTrigger::Automatic);
    }
}

void CConverterDlg::OnCopy() {
    CopyAsOwn(*this, m_edOutput.GetWindowText());
}
