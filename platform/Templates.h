// The program's resources as data, for the backends that do not read a compiled .res
// (headless and Qt). The data is generated at build time from resources/Mensuratrix.rc, the
// one source that windres compiles for Windows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/WinDefs.h"

namespace mfx {

struct ControlTemplate {
    std::string_view className; // "EDIT", "COMBOBOX", "BUTTON", "STATIC", "LISTBOX"
    int id;                     // -1 for IDC_STATIC
    DWORD style;                // WS_* | class styles, as in the .rc
    DWORD exStyle;
    short x, y, cx, cy;    // dialog units
    std::string_view text; // single-byte text; for SS_ICON the icon's id in decimal
    DWORD helpId;
};

struct DialogTemplate {
    UINT id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy; // dialog units
    UINT menuId;        // 0 for none
    std::string_view caption;
    std::string_view fontName;
    int pointSize;
    int fontWeight;
    bool italic;
    int charset;
    std::span<const ControlTemplate> controls; // template order = tab order
};

struct MenuItemTemplate {
    std::string_view text;                      // empty for a separator
    UINT id;                                    // 0 for a popup or a separator
    DWORD flags;                                // MF_POPUP, MF_HELP, MF_SEPARATOR, ...
    std::span<const MenuItemTemplate> children; // a popup's items
};

struct MenuTemplate {
    UINT id;
    std::span<const MenuItemTemplate> items; // the menu bar's items
};

struct VersionString {
    std::string_view key, value;
};

struct VersionTemplate {
    std::uint16_t fileVersion[4];
    std::uint16_t productVersion[4];
    DWORD fileFlagsMask, fileFlags, fileOS, fileType, fileSubtype;
    std::string_view blockName; // "040904B0"
    std::span<const VersionString> strings;
    std::uint16_t language, codePage; // the translation entry
};

// An icon image as a palette of 16 colours and one palette index per pixel, top row first.
struct IconImage {
    int width, height;
    std::span<const std::uint32_t> palette;    // 0x00RRGGBB
    std::span<const std::uint8_t> pixels;      // width * height indices
    std::span<const std::uint8_t> transparent; // width * height: 1 where the icon shows through
};

struct IconTemplate {
    UINT id;
    std::span<const IconImage> images; // 32x32 first, then 16x16
};

const DialogTemplate* FindDialogTemplate(UINT id);
const MenuTemplate* FindMenuTemplate(UINT id);
const IconTemplate* FindIconTemplate(UINT id);
const VersionTemplate& GetVersionTemplate();
// The string table entry as single-byte text; found is false when the id is absent.
std::string_view FindStringResource(UINT id, bool* found = nullptr);

} // namespace mfx
