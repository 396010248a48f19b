// The standard controls in memory, with the messages and notifications of their Win32 classes:
// EDIT, COMBOBOX (CBS_DROPDOWN: a list and an edit part), LISTBOX, BUTTON. STATIC needs only
// the system default.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Messages.h"
#include "platform/Styles.h"
#include "platform/model/Model.h"

namespace mfx::model {

namespace {

int Length(const WindowHandle& r) {
    return static_cast<int>(r.text.size());
}

// EM_SETSEL as the edit control reads it: start -1 removes the selection and leaves the caret,
// every other value counts as unsigned and is clipped to the text's length.
void SetSelection(WindowHandle& r, WPARAM wParam, LPARAM lParam) {
    const auto start = static_cast<int>(static_cast<std::int32_t>(wParam));
    const auto end = static_cast<int>(static_cast<std::int32_t>(lParam));
    const auto clip = [&](int v) {
        return static_cast<unsigned>(v) > static_cast<unsigned>(Length(r)) ? Length(r) : v;
    };
    if (start == -1) {
        r.selStart = r.selEnd;
        return;
    }
    r.selStart = clip(start);
    r.selEnd = clip(end);
}

int SelMin(const WindowHandle& r) {
    return std::min(r.selStart, r.selEnd);
}
int SelMax(const WindowHandle& r) {
    return std::max(r.selStart, r.selEnd);
}

// EM_GETSEL and CB_GETEDITSEL: the selection's ends into the two DWORDs the parameters point
// to (either may be null), and both packed in the result.
LRESULT ReportSelection(const WindowHandle& r, WPARAM wParam, LPARAM lParam) {
    const auto start = static_cast<DWORD>(SelMin(r));
    const auto end = static_cast<DWORD>(SelMax(r));
    if (wParam != 0) {
        *reinterpret_cast<DWORD*>(wParam) = start;
    }
    if (lParam != 0) {
        *reinterpret_cast<DWORD*>(lParam) = end;
    }
    return static_cast<LRESULT>(MAKELPARAM(start, end));
}

// Replaces the selection with the text; the caret follows the inserted text. Returns whether
// the text changed as an edit counts it (a replaced selection or inserted characters).
bool ReplaceSelection(WindowHandle& r, std::string_view text) {
    const int from = std::clamp(SelMin(r), 0, Length(r));
    const int to = std::clamp(SelMax(r), 0, Length(r));
    if (from == to && text.empty()) {
        return false;
    }
    r.text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), text);
    r.selStart = r.selEnd = from + static_cast<int>(text.size());
    return true;
}

// A character typed into an edit or a combo box's edit part. Returns whether the text changed.
bool TypeChar(WindowHandle& r, char c) {
    if (c == '\b') {
        if (SelMin(r) == SelMax(r)) {
            if (SelMin(r) == 0) {
                return false;
            }
            r.selStart = SelMin(r) - 1;
            r.selEnd = r.selStart + 1;
        }
        return ReplaceSelection(r, {});
    }
    if (static_cast<unsigned char>(c) < 0x20) {
        return false; // control characters are the dialog manager's or nobody's
    }
    return ReplaceSelection(r, std::string_view(&c, 1));
}

// The edit's paste: the clipboard's CF_TEXT up to its first NUL (the whole block without one)
// replaces the selection. Returns whether the text changed.
bool Paste(HWND reader, WindowHandle& r) {
    const auto block = CanOpenClipboard(reader) ? TheView().ClipboardBlock() : nullptr;
    return block && ReplaceSelection(r, TextOf(*block));
}

// Lists compare their entries ignoring case, a byte as an unsigned character.
int Lower(char c) {
    return std::tolower(static_cast<unsigned char>(c));
}

// Where a sorted list inserts a text: after the entries that compare lower.
std::size_t SortedPosition(const std::vector<std::string>& items, const std::string& text) {
    const auto below = [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Lower(x) < Lower(y); });
    };
    return static_cast<std::size_t>(std::upper_bound(items.begin(), items.end(), text, below) -
                                    items.begin());
}

LRESULT AddItem(HWND hwnd, WindowHandle& r, LPARAM lParam, bool sorted) {
    std::string text = TextFrom(lParam);
    const std::size_t at = sorted ? SortedPosition(r.items, text) : r.items.size();
    r.items.insert(r.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
    if (r.curSel >= static_cast<int>(at)) {
        ++r.curSel;
    }
    TheView().ItemAdded(hwnd, static_cast<int>(at));
    return static_cast<LRESULT>(at);
}

// The first entry that begins with the text, as LB_FINDSTRING finds it; -1 for none and for
// an empty text.
int FirstBeginningWith(const std::vector<std::string>& items, const std::string& text) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& item) {
        return !text.empty() && item.size() >= text.size() &&
               std::equal(text.begin(), text.end(), item.begin(),
                          [](char a, char b) { return Lower(a) == Lower(b); });
    });
    return it != items.end() ? static_cast<int>(it - items.begin()) : -1;
}

LRESULT CopyItem(const std::vector<std::string>& items, WPARAM index, LPARAM buffer, LRESULT err) {
    if (index >= items.size() || buffer == 0) {
        return err;
    }
    const std::string& item = items[index];
    // Like Win32, the caller's buffer must hold the item and its NUL (ask ..GETTEXTLEN first).
    std::memcpy(reinterpret_cast<char*>(buffer), item.c_str(), item.size() + 1);
    return static_cast<LRESULT>(item.size());
}

// WM_SETTEXT to an edit or a combo box's edit part: the caret goes to the start.
void SetText(HWND hwnd, WindowHandle& r, LPARAM lParam) {
    r.text = TextFrom(lParam);
    r.selStart = r.selEnd = 0;
    TheView().Changed(hwnd, Aspect::Text);
}

LRESULT SetSelectionOf(HWND hwnd, WindowHandle& r, WPARAM wParam, LPARAM lParam) {
    SetSelection(r, wParam, lParam);
    TheView().Changed(hwnd, Aspect::Selection);
    return 0;
}

LRESULT ResetItems(HWND hwnd, WindowHandle& r) {
    r.items.clear();
    r.curSel = -1;
    TheView().Changed(hwnd, Aspect::Items);
    return 0;
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowHandle& r = *Record(hwnd);
    switch (message) {
    case WM_SETTEXT:
        SetText(hwnd, r, lParam);
        // Win32's edit notifies a WM_SETTEXT also when the text is unchanged, but a multiline
        // edit never does.
        if ((r.style & style::kEsMultiline) == 0) {
            Notify(hwnd, EN_CHANGE);
        }
        return TRUE;
    case EM_SETSEL:
        return SetSelectionOf(hwnd, r, wParam, lParam);
    case EM_GETSEL:
        return ReportSelection(r, wParam, lParam);
    case EM_SCROLLCARET:
        ++r.scrollCaretCount;
        return TRUE;
    case WM_CHAR:
    case msg::kWmPaste:
        if ((r.style & style::kEsReadOnly) == 0 &&
            (message == WM_CHAR ? TypeChar(r, static_cast<char>(wParam)) : Paste(hwnd, r))) {
            TheView().Changed(hwnd, Aspect::Text);
            Notify(hwnd, EN_CHANGE);
        }
        return 0;
    default:
        return SystemDefault(hwnd, message, wParam, lParam);
    }
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowHandle& r = *Record(hwnd);
    const auto count = static_cast<int>(r.items.size());
    switch (message) {
    case CB_ADDSTRING:
        return AddItem(hwnd, r, lParam, (r.style & style::kCbsSort) != 0);
    case CB_RESETCONTENT:
        r.text.clear();
        r.selStart = r.selEnd = 0;
        return ResetItems(hwnd, r);
    case CB_SETCURSEL: {
        // Silent: the edit part of a combo box raises no notification for a set text either.
        const auto index = static_cast<int>(static_cast<std::int32_t>(wParam));
        r.curSel = index >= 0 && index < count ? index : -1;
        ShowSelectedItem(r);
        TheView().Changed(hwnd, Aspect::CurSel);
        return r.curSel >= 0 ? index : CB_ERR;
    }
    case CB_GETCURSEL:
        return r.curSel >= 0 ? r.curSel : CB_ERR;
    case CB_GETCOUNT:
        return count;
    case CB_GETLBTEXT:
        return CopyItem(r.items, wParam, lParam, CB_ERR);
    case CB_GETLBTEXTLEN:
        return wParam < r.items.size() ? static_cast<LRESULT>(r.items[wParam].size()) : CB_ERR;
    case CB_SHOWDROPDOWN: {
        const bool drop = wParam != 0;
        if (drop != r.droppedDown) {
            if (drop) {
                Notify(hwnd, CBN_DROPDOWN);
            }
            if (IsLive(hwnd)) {
                r.droppedDown = drop;
                TheView().Changed(hwnd, Aspect::DropDown);
            }
            if (!drop) {
                Notify(hwnd, msg::kCbnCloseUp);
            }
        }
        return TRUE;
    }
    case CB_GETDROPPEDSTATE:
        return r.droppedDown ? TRUE : FALSE;
    case WM_SETTEXT:
        SetText(hwnd, r, lParam);
        return TRUE;
    case EM_SETSEL: // the edit part's selection (CB_SETEDITSEL on Win32)
        return SetSelectionOf(hwnd, r, wParam, lParam);
    case CB_SETEDITSEL: {
        const auto packed = static_cast<std::uintptr_t>(lParam);
        SetSelectionOf(hwnd, r, static_cast<WPARAM>(static_cast<short>(LOWORD(packed))),
                       static_cast<LPARAM>(static_cast<short>(HIWORD(packed))));
        return TRUE;
    }
    case CB_GETEDITSEL:
        return ReportSelection(r, wParam, lParam);
    case WM_CHAR:
        if (TypeChar(r, static_cast<char>(wParam))) {
            ComboTextEdited(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        Notify(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Win32's combo box drops its edit part's selection as the focus leaves (caret at the
        // start), so that no list shows highlighted text without the focus.
        if ((r.style & style::kCbsTypeMask) != style::kCbsDropDownList) {
            SetSelectionOf(hwnd, r, 0, 0);
        }
        Notify(hwnd, CBN_KILLFOCUS);
        return 0;
    default:
        return SystemDefault(hwnd, message, wParam, lParam);
    }
}

LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowHandle& r = *Record(hwnd);
    const auto index = static_cast<int>(static_cast<std::int32_t>(wParam));
    switch (message) {
    case LB_ADDSTRING:
        return AddItem(hwnd, r, lParam, (r.style & style::kLbsSort) != 0);
    case LB_RESETCONTENT:
        return ResetItems(hwnd, r);
    case LB_SETCURSEL:
        // LB_ERR also for "no selection" (-1), as Win32 reports it; an index out of range
        // changes nothing.
        if (index >= -1 && index < static_cast<int>(r.items.size())) {
            r.curSel = index;
            TheView().Changed(hwnd, Aspect::CurSel);
        }
        return index >= 0 && r.curSel == index ? index : LB_ERR;
    case LB_GETCURSEL:
        return r.curSel >= 0 ? r.curSel : LB_ERR;
    case LB_GETCOUNT:
        return static_cast<LRESULT>(r.items.size());
    case LB_GETTEXT:
        return CopyItem(r.items, wParam, lParam, LB_ERR);
    case LB_GETTEXTLEN:
        return wParam < r.items.size() ? static_cast<LRESULT>(r.items[wParam].size()) : LB_ERR;
    default:
        return SystemDefault(hwnd, message, wParam, lParam);
    }
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The mouse press and release that BM_CLICK stands for: the button takes the focus, then
    // its dialog hears of the click. A group box is no button to click.
    if (message != BM_CLICK) {
        return SystemDefault(hwnd, message, wParam, lParam);
    }
    if ((Record(hwnd)->style & style::kBsTypeMask) != style::kBsGroupBox) {
        ChangeFocus(hwnd);
        if (IsLive(hwnd)) {
            Notify(hwnd, BN_CLICKED);
        }
    }
    return 0;
}

using Proc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// The window classes that the templates name, in the order of WindowKind.
struct WindowClass {
    std::string_view name;
    Proc proc;
};
constexpr WindowClass kClasses[] = {{"#32770", DialogProc},    {"EDIT", EditProc},
                                    {"COMBOBOX", ComboProc},   {"BUTTON", ButtonProc},
                                    {"STATIC", SystemDefault}, {"LISTBOX", ListProc},
                                    {"", SystemDefault}};

} // namespace

void ShowSelectedItem(WindowHandle& combo) {
    if (combo.curSel >= 0 && combo.curSel < static_cast<int>(combo.items.size())) {
        combo.text = combo.items[static_cast<std::size_t>(combo.curSel)];
    } else {
        combo.text.clear();
    }
    combo.selStart = 0;
    combo.selEnd = static_cast<int>(combo.text.size());
}

void ComboTextEdited(HWND hwnd) {
    WindowHandle& r = *Record(hwnd);
    // Win32's combo box lets its list follow the edit part: the first entry that begins with
    // the text while the list is dropped down, no entry while it is closed.
    r.curSel = r.droppedDown ? FirstBeginningWith(r.items, r.text) : -1;
    TheView().Changed(hwnd, Aspect::Text);
    Notify(hwnd, CBN_EDITCHANGE);
}

LRESULT ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowHandle* r = Live(hwnd);
    return r != nullptr ? kClasses[static_cast<int>(r->kind)].proc(hwnd, message, wParam, lParam)
                        : 0;
}

WindowKind KindOf(std::string_view className) {
    for (std::size_t kind = 0; kind < std::size(kClasses); ++kind) {
        if (kClasses[kind].name == className) {
            return static_cast<WindowKind>(kind);
        }
    }
    return WindowKind::Other;
}

} // namespace mfx::model
