// Measures, with the fonts and metrics of the Windows program itself, how wide the texts of a
// catalogue are in the closed lists of the converter window, and how much room those lists give.
// check-list-widths runs it under Wine against the shipped catalogue and compares what it
// measures with tests/data/ListFontWidths.txt, the table that the data tests check every text
// against; after a change of the font or the window, its room and char lines are the new table.
//
//   mx_list_text_widths.exe Mensuratrix.exe ConvData.Dat      (Windows paths, under Wine)
//
// It creates the converter dialog from the program's own template (so the font and the dialog
// units are those of the real window), reads the room in the edit part of each list, and prints:
//   room <list> <pixels>                     the width that text can take in the closed list
//   font <height> <average width> <overhang>
//   char <byte> <pixels>                     the advance of each byte 0x20-0xFF in that font
//   text <list> <pixels> <sum> <text>        each category name and each unit's display text
// where <sum> is the sum of the advances of its bytes.

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueListTexts.h"

namespace {

constexpr int kConverterTemplate = 102;
constexpr int kCategoryList = 1004;
constexpr int kFromUnitList = 1005;

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

struct ListRoom {
    HWND edit = nullptr;
    int pixels = 0;
};

// The edit part's client area less its left and right margins: where the selected entry's
// text is drawn in a CBS_DROPDOWN list.
ListRoom RoomOf(HWND dialog, int id) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ListRoom room;
    if (!GetComboBoxInfo(GetDlgItem(dialog, id), &info) || !info.hwndItem) {
        return room;
    }
    room.edit = info.hwndItem;
    RECT client{};
    GetClientRect(info.hwndItem, &client);
    const DWORD margins = static_cast<DWORD>(SendMessageA(info.hwndItem, EM_GETMARGINS, 0, 0));
    room.pixels = client.right - client.left - LOWORD(margins) - HIWORD(margins);
    return room;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: measure-list-texts Mensuratrix.exe ConvData.Dat\n");
        return 2;
    }
    HMODULE program = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    HWND dialog =
        CreateDialogParamA(program, MAKEINTRESOURCEA(kConverterTemplate), nullptr, QuietDialog, 0);
    if (!dialog) {
        std::fprintf(stderr, "cannot create the converter dialog: %lu\n", GetLastError());
        return 1;
    }

    const ListRoom category = RoomOf(dialog, kCategoryList);
    const ListRoom unit = RoomOf(dialog, kFromUnitList);
    std::printf("room category %d\nroom unit %d\n", category.pixels, unit.pixels);

    HDC dc = GetDC(unit.edit);
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(unit.edit, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    std::printf("font %ld %ld %ld\n", metrics.tmHeight, metrics.tmAveCharWidth, metrics.tmOverhang);
    int advances[256] = {};
    for (int code = 0x20; code <= 0xFF; ++code) {
        INT width = 0;
        GetCharWidth32A(dc, static_cast<UINT>(code), static_cast<UINT>(code), &width);
        advances[code] = width;
        std::printf("char %d %d\n", code, width);
    }

    auto show = [&](const char* control, const std::string& text) {
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        int sum = 0;
        for (const char ch : text) {
            sum += advances[static_cast<unsigned char>(ch)];
        }
        std::printf("text %s %ld %d %s\n", control, size.cx, sum, text.c_str());
    };
    for (const mx::test::ListText& t : mx::test::CatalogueListTexts(argv[2])) {
        if (t.category) {
            show("category", t.text);
        } else {
            show("unit", t.text);
        }
    }

    SelectObject(dc, oldFont);
    ReleaseDC(unit.edit, dc);
    DestroyWindow(dialog);
    FreeLibrary(program);
    return 0;
}
