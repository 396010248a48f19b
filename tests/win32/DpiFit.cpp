// Measures, with the fonts and metrics that Windows gives the program at the system's present
// dpi, whether each text of the program fits the control that shows it, and where the columns of
// the reference tables begin. check-dpi-fit runs it under Wine at 96, 120, 144 and 192 dpi
// (LogPixels) and holds every other dpi to what fits at 96.
//
//   mx_dpi_fit.exe Mensuratrix.exe ConvData.Dat      (Windows paths, under Wine)
//
// It creates each dialog from the program's own template (so fonts and dialog units are those of
// the real windows), fits the closed lists with the backend's own code (ClosedList.cpp) as the
// program does, and prints:
//   dpi <pixels per inch>
//   fit <yes|no> <dialog> <control id> <room w>x<h> <text w>x<h> <text>
//        every static text and button; room is where the system draws the text
//   fit <yes|no> <category|unit> 0 <room w>x<h> <text w>x<h> <text>
//        each category name and each unit's display text in the closed lists
//   column <table> <row> <field> <stop>
//        the default tab stop (32 dialog units apart) at which each field of each row begins
//        (fields between TABs; those of blanks alone are not shown)

#include "platform/win32/ClosedList.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CatalogueListTexts.h"

namespace {

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

std::string Narrow(const std::wstring& text) {
    std::string bytes;
    for (const wchar_t unit : text) {
        bytes += unit < 0x100 ? static_cast<char>(unit) : '?';
    }
    return bytes;
}

std::wstring Widen(const std::string& bytes) {
    std::wstring text;
    for (const char byte : bytes) {
        text += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    }
    return text;
}

std::wstring TextOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

SIZE Extent(HWND hwnd, const std::wstring& text, UINT format) {
    HDC dc = GetDC(hwnd);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              format | DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void Report(const char* where, int id, SIZE room, SIZE text, const std::string& shown) {
    const bool fits = text.cx <= room.cx && text.cy <= room.cy;
    std::printf("fit %s %s %d %ldx%ld %ldx%ld %s\n", fits ? "yes" : "no", where, id, room.cx,
                room.cy, text.cx, text.cy, shown.c_str());
}

// Statics draw in their client area; a push button's text keeps clear of its 3D frame and of
// the focus rectangle inside it (two pixels each side at every dpi, as Windows draws them).
void MeasureControls(HWND dialog, const char* name) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        GetClassNameW(child, cls, 32);
        const std::wstring text = TextOf(child);
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        const std::wstring kind = cls;
        RECT client{};
        GetClientRect(child, &client);
        SIZE room{client.right, client.bottom};
        UINT format = 0;
        if (kind == L"Static") {
            if ((style & SS_TYPEMASK) == SS_ICON) {
                continue;
            }
            format = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
        } else if (kind == L"Button") {
            const DWORD type = style & BS_TYPEMASK;
            if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) {
                continue;
            }
            const int edge = 2 * GetSystemMetrics(SM_CXEDGE) + 2;
            room = {room.cx - 2 * edge, room.cy - 2 * GetSystemMetrics(SM_CYEDGE)};
        } else {
            continue;
        }
        if (text.empty()) {
            continue;
        }
        Report(name, GetDlgCtrlID(child), room, Extent(child, text, format), Narrow(text));
    }
}

// Each text selected in the closed list as the program selects it (CB_SETCURSEL, after which the
// backend fits the edit part's margins), then measured against the edit part's room.
void MeasureLists(HWND dialog, const char* catalogue) {
    auto show = [&](int id, const char* where, const std::string& shown) {
        const HWND combo = GetDlgItem(dialog, id);
        const std::wstring text = Widen(shown);
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        mfx::win32::FitSelectedText(combo);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(combo, &info);
        RECT client{};
        GetClientRect(info.hwndItem, &client);
        const auto margins = static_cast<DWORD>(SendMessageW(info.hwndItem, EM_GETMARGINS, 0, 0));
        const auto sides = static_cast<LONG>((margins & 0xFFFF) + (margins >> 16));
        const SIZE room{client.right - sides, client.bottom};
        Report(where, 0, room, Extent(info.hwndItem, text, DT_NOPREFIX), shown);
    };
    for (const mx::test::ListText& t : mx::test::CatalogueListTexts(catalogue)) {
        if (t.category) {
            show(1004, "category", t.text);
        } else {
            show(1005, "unit", t.text);
        }
    }
}

// A list box with LBS_USETABSTOPS and no tab stops of its own puts them 32 dialog units apart,
// in the dialog units of its own font (the average width of the letters A-Z and a-z).
void MeasureColumns(HMODULE program, HWND dialog, UINT table, const char* name) {
    const HWND list = GetDlgItem(dialog, 1011);
    HDC dc = GetDC(list);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    GetTextExtentPoint32W(dc, kLetters, 52, &letters);
    const int average = (letters.cx / 26 + 1) / 2;
    const int stop = MulDiv(32, average, 4);

    const wchar_t* resource = nullptr;
    const int length = LoadStringW(program, table, reinterpret_cast<LPWSTR>(&resource), 0);
    const std::wstring text(resource != nullptr ? resource : L"",
                            static_cast<std::size_t>(length > 0 ? length : 0));
    std::size_t begin = 0;
    int row = 0;
    while (begin < text.size()) {
        std::size_t end = text.find(L'\n', begin);
        if (end == std::wstring::npos) {
            end = text.size();
        }
        std::wstring line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == L'\r') {
            line.pop_back();
        }
        begin = end + 1;
        int x = 0;
        int field = 0;
        std::size_t fieldBegin = 0;
        for (;; ++field) {
            const std::size_t tab = line.find(L'\t', fieldBegin);
            const std::wstring piece = line.substr(fieldBegin, tab - fieldBegin);
            if (piece.find_first_not_of(L' ') != std::wstring::npos) {
                std::printf("column %s %d %d %d\n", name, row, field, x / stop);
            }
            SIZE size{};
            GetTextExtentPoint32W(dc, piece.c_str(), static_cast<int>(piece.size()), &size);
            x += size.cx;
            if (tab == std::wstring::npos) {
                break;
            }
            x = (x / stop + 1) * stop;
            fieldBegin = tab + 1;
        }
        ++row;
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mx_dpi_fit Mensuratrix.exe ConvData.Dat\n");
        return 2;
    }
    // As the program's manifest asks: system-aware, so that the system's dpi is the real one.
    SetProcessDPIAware();
    HMODULE program = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    HDC screen = GetDC(nullptr);
    std::printf("dpi %d\n", GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);

    struct Template {
        int id;
        const char* name;
        UINT table; // string resource with its rows, or 0
    };
    for (const Template& t :
         {Template{100, "about", 0}, Template{102, "converter", 0}, Template{131, "physical", 102},
          Template{131, "astronomical", 103}, Template{132, "prefixes", 104}}) {
        HWND dialog = CreateDialogParamW(program, MAKEINTRESOURCEW(t.id), nullptr, QuietDialog, 0);
        if (!dialog) {
            std::fprintf(stderr, "cannot create dialog %d: %lu\n", t.id, GetLastError());
            return 1;
        }
        if (t.table == 0 || t.table == 102 || t.table == 104) {
            MeasureControls(dialog, t.name);
        }
        if (t.id == 102) {
            MeasureLists(dialog, argv[2]);
        }
        if (t.table != 0) {
            MeasureColumns(program, dialog, t.table, t.name);
        }
        DestroyWindow(dialog);
    }
    FreeLibrary(program);
    return 0;
}
