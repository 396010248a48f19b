// The resources compiled into Mensuratrix.exe, read from the file as a data module: dialog
// templates, menu, strings, version block and icon.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>

#include "tests/core/ReferenceRows.h"
#include "tests/win32/Session.h"

namespace mxtest {
namespace {

// A DIALOGEX template as far as these tests look at it.
struct ControlFacts {
    // A predefined atom is translated by PredefinedClass, so both spellings of a standard class
    // compare as the same name.
    std::string className; // from the predefined atom or the name
    int id;
    DWORD style;
    std::string text; // for an ordinal text: "#" and the number
};

// Filled by Resources::Dialog in the order the template stores things. The font and pointSize keep
// their empty defaults when the template's style lacks DS_SETFONT, and controls keeps the
// template's order, which the tests index into.
struct DialogFacts {
    DWORD style = 0, exStyle = 0;
    short cx = 0, cy = 0;
    std::string menu, caption, font;
    int pointSize = 0;
    std::vector<ControlFacts> controls;
};

// A forward cursor over a resource's bytes. It has no error state: reading past the end gives
// zeros, so a truncated resource shows up as wrong values in the expectations. The span is
// borrowed, so the module it comes from must stay loaded while the reader is in use.
class TemplateReader {
public:
    explicit TemplateReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // Copies with memcpy because fields may lie at unaligned offsets. The position moves on even
    // when too few bytes are left, so once a read has run over the end, later reads give zero as
    // well.
    template <class T> T Get() {
        T value{};
        if (m_pos + sizeof(T) <= m_bytes.size()) {
            std::memcpy(&value, m_bytes.data() + m_pos, sizeof(T));
        }
        m_pos += sizeof(T);
        return value;
    }
    // Reads UTF-16 up to and including the terminating zero, so the cursor stands on the next
    // field afterwards. The position check also ends the loop when the data runs out without a
    // terminator.
    std::string Text() {
        std::wstring text;
        for (wchar_t c = Get<wchar_t>(); c != 0 && m_pos < m_bytes.size(); c = Get<wchar_t>()) {
            text.push_back(c);
        }
        return Narrow(text);
    }
    // A name or an ordinal (0xFFFF and a number).
    std::string NameOrOrdinal() {
        // The first word decides the form, so the start is kept: if the word is not 0xFFFF it is
        // already the first character and has to be read again. A lone zero word, meaning no menu
        // or the default window class, therefore comes out as an empty string.
        std::size_t start = m_pos;
        if (Get<WORD>() == 0xFFFF) {
            return "#" + std::to_string(Get<WORD>());
        }
        m_pos = start;
        return Text();
    }
    // Rounds the position up to a multiple of four, counted from the start of the resource: 5
    // becomes 8, while 8 stays 8.
    void AlignToDword() { m_pos = (m_pos + 3) & ~std::size_t{3}; }
    void Skip(std::size_t n) { m_pos += n; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

// Takes the output of NameOrOrdinal, where atoms appear in decimal: 0x0080 arrives as "#128" and
// becomes "BUTTON". A name or an atom outside the table is returned unchanged, so a comparison
// with a class name then fails visibly.
std::string PredefinedClass(const std::string& name) {
    static const std::pair<const char*, const char*> atoms[] = {{"#128", "BUTTON"},
                                                                {"#129", "EDIT"},
                                                                {"#130", "STATIC"},
                                                                {"#131", "LISTBOX"},
                                                                {"#133", "COMBOBOX"}};
    for (const auto& [atom, className] : atoms) {
        if (name == atom) {
            return className;
        }
    }
    return name;
}

// Loads the program's file anew for each test and offers its raw resources and parsed dialog
// templates.
class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        // As a data file the module is only mapped: none of its code runs and its imports are not
        // resolved, but the resource functions accept the handle.
        m_module = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_module, nullptr) << "cannot read " << ProgramPath();
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when there is no module to free.
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
    }

    // Gives a view into the mapped module, not a copy: it needs no freeing, but it must not be
    // used after TearDown. A resource that does not exist gives an empty span.
    std::span<const std::uint8_t> Resource(LPCSTR type, int id) const {
        HRSRC info = FindResourceA(m_module, MAKEINTRESOURCEA(id), type);
        if (info == nullptr) {
            return {};
        }
        const auto* data =
            static_cast<const std::uint8_t*>(LockResource(LoadResource(m_module, info)));
        return {data, SizeofResource(m_module, info)};
    }

    // Walks the DIALOGEX layout field by field. Each field must be consumed even when its value is
    // not wanted, since everything behind it is found by position alone.
    std::optional<DialogFacts> Dialog(int id) const {
        const auto bytes = Resource(RT_DIALOG, id);
        if (bytes.empty()) {
            return std::nullopt;
        }
        TemplateReader in(bytes);
        // The extended form starts with version 1 and the signature 0xFFFF; the two reads happen
        // in that order because || evaluates from left to right.
        if (in.Get<WORD>() != 1 || in.Get<WORD>() != 0xFFFF) {
            return std::nullopt; // not the extended form
        }
        DialogFacts dialog;
        in.Get<DWORD>(); // help id
        dialog.exStyle = in.Get<DWORD>();
        dialog.style = in.Get<DWORD>();
        const WORD count = in.Get<WORD>();
        // The dialog's x and y, which the tests do not compare.
        in.Get<short>();
        in.Get<short>();
        dialog.cx = in.Get<short>();
        dialog.cy = in.Get<short>();
        dialog.menu = in.NameOrOrdinal();
        in.NameOrOrdinal(); // window class
        dialog.caption = in.Text();
        // The font fields are present only with this style bit. Reading them without it would take
        // the first control's bytes for a font.
        if ((dialog.style & DS_SETFONT) != 0) {
            dialog.pointSize = in.Get<WORD>();
            // Weight, then italic and character set as single bytes, precede the typeface name.
            in.Get<WORD>();
            in.Get<BYTE>();
            in.Get<BYTE>();
            dialog.font = in.Text();
        }
        for (WORD i = 0; i < count; ++i) {
            // Each control record starts on a DWORD boundary, while the strings before it can end
            // on any even offset.
            in.AlignToDword();
            ControlFacts control;
            in.Get<DWORD>(); // help id
            in.Get<DWORD>(); // extended style
            control.style = in.Get<DWORD>();
            // Position and size: x, y, cx and cy.
            in.Skip(4 * sizeof(short));
            // The extended form stores a 32-bit id, so a label's -1 reads back as -1. A 16-bit
            // read would leave the cursor two bytes short for the class that follows.
            control.id = static_cast<int>(in.Get<std::int32_t>());
            control.className = PredefinedClass(in.NameOrOrdinal());
            control.text = in.NameOrOrdinal();
            // The count of creation data bytes is read first, which moves the cursor past the
            // count itself; then that many bytes are skipped.
            in.Skip(in.Get<WORD>());
            dialog.controls.push_back(control);
        }
        return dialog;
    }

    HMODULE m_module = nullptr;
};

// Keeps the template's order, which is also the tab order, so comparing the result checks the
// order as well as the set of controls.
std::vector<int> Ids(const DialogFacts& dialog) {
    std::vector<int> ids;
    for (const auto& control : dialog.controls) {
        ids.push_back(control.id);
    }
    return ids;
}

TEST_F(Resources, ConverterTemplate) {
    const auto dialog = Dialog(IDD_CONVERTER);
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->caption, "The Mensuratrix");
    // The menu is referred to by number, hence the "#130" form from NameOrOrdinal.
    EXPECT_EQ(dialog->menu, "#130");
    EXPECT_EQ(dialog->cx, 265);
    EXPECT_EQ(dialog->cy, 101);
    EXPECT_EQ(dialog->font, "System");
    EXPECT_EQ(dialog->pointSize, 10);
    const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                        DS_MODALFRAME | DS_SETFONT;
    // The whole style word is compared, so an additional style fails the test just as a missing
    // one does.
    EXPECT_EQ(dialog->style, style);
    EXPECT_EQ(dialog->exStyle, DWORD{WS_EX_APPWINDOW | WS_EX_STATICEDGE | WS_EX_CLIENTEDGE});
    EXPECT_EQ(Ids(*dialog), (std::vector<int>{IDC_INPUT, IDC_FROM_UNIT, IDC_TO_UNIT, IDC_CATEGORY,
                                              IDC_TRAY, IDC_MINIMIZE, IDC_EXIT, ID_HELP, IDC_OUTPUT,
                                              -1, -1, -1, IDC_PASTE, IDC_COPY}));
    // Stops the test here if the count is wrong, because the lines below index into the vector.
    // The indices follow the id list above: 4 is IDC_TRAY, 1 is IDC_FROM_UNIT and 8 is IDC_OUTPUT.
    ASSERT_EQ(dialog->controls.size(), 14u);
    EXPECT_EQ(dialog->controls[4].text, "&Put to tray");
    // A button's kind is a number in the low four bits, not a set of flags, so it is masked out
    // and compared whole.
    EXPECT_EQ(dialog->controls[4].style & 0xF, DWORD{BS_DEFPUSHBUTTON});
    EXPECT_EQ(dialog->controls[1].className, "COMBOBOX");
    // The low two bits hold the combo box's kind. CBS_DROPDOWNLIST is 3 and contains the bit of
    // CBS_DROPDOWN, which is 2, so testing that bit alone would not tell them apart.
    EXPECT_EQ(dialog->controls[1].style & 0x3, DWORD{CBS_DROPDOWN});
    EXPECT_EQ(dialog->controls[8].style & (ES_MULTILINE | ES_RIGHT | ES_READONLY),
              DWORD{ES_MULTILINE | ES_RIGHT | ES_READONLY});
    EXPECT_EQ(dialog->controls[11].text, "..convert to.. ");
}

// The expectations that differ between the simpler dialogs; what they share is written in the test
// body. The name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct TemplateFacts {
    const char* name;
    int id;
    const char* caption;
    short cx, cy;
    std::vector<int> ids;
    // The first control's text. "#128" for the About box means that the control names a resource
    // by number instead of carrying words.
    const char* firstText;
};

class DialogTemplates : public Resources, public ::testing::WithParamInterface<TemplateFacts> {};

TEST_P(DialogTemplates, CaptionSizeFontAndControls) {
    const TemplateFacts& facts = GetParam();
    const auto dialog = Dialog(facts.id);
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->caption, facts.caption);
    EXPECT_EQ(dialog->cx, facts.cx);
    EXPECT_EQ(dialog->cy, facts.cy);
    EXPECT_EQ(dialog->font, "MS Sans Serif");
    EXPECT_EQ(dialog->pointSize, 8);
    // Unlike the converter's template, these have neither WS_VISIBLE nor a minimize box.
    EXPECT_EQ(dialog->style,
              DWORD{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT});
    EXPECT_EQ(Ids(*dialog), facts.ids);
    ASSERT_FALSE(dialog->controls.empty());
    EXPECT_EQ(dialog->controls[0].text, facts.firstText);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, DialogTemplates,
    ::testing::Values(
        TemplateFacts{
            "About", IDD_ABOUTBOX, "About Mensuratrix", 217, 71, {-1, -1, -1, IDOK, -1}, "#128"},
        TemplateFacts{"Constants",
                      IDD_CONSTANTS,
                      "Dialog",
                      302,
                      207,
                      {IDOK, IDC_COPY, IDC_TABLE, -1, -1, -1, -1},
                      "E&xit"},
        TemplateFacts{"Prefixes",
                      IDD_PREFIXES,
                      "Dialog",
                      155,
                      183,
                      {IDOK, IDC_COPY, IDC_TABLE, -1, -1, -1},
                      "&Exit"}),
    [](const auto& param) { return std::string(param.param.name); });

// Returns the text with its & mnemonic marks. The buffer starts zeroed, so a failed call gives an
// empty string; a text over 127 characters would be cut.
std::string MenuText(HMENU menu, UINT position) {
    std::array<char, 128> text{};
    GetMenuStringA(menu, position, text.data(), static_cast<int>(text.size()), MF_BYPOSITION);
    return text.data();
}

TEST_F(Resources, MenuBar) {
    // A menu loaded this way belongs to no window, so the test destroys it itself at the end,
    // which also destroys its submenus.
    HMENU menu = LoadMenuA(m_module, MAKEINTRESOURCEA(IDR_MENU));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(MenuText(menu, 0), "&Run");
    EXPECT_EQ(MenuText(menu, 1), "&Tables");
    EXPECT_EQ(MenuText(menu, 2), "&About");
    // GetMenuItemID gives -1 for an entry that opens a submenu, so this also shows that About is a
    // direct command.
    EXPECT_EQ(GetMenuItemID(menu, 2), UINT{ID_ABOUT});
    MENUITEMINFOA about{};
    about.cbSize = sizeof about;
    about.fMask = MIIM_FTYPE;
    GetMenuItemInfoA(menu, 2, TRUE, &about);
    // MF_HELP in a menu resource is the same bit as MFT_RIGHTJUSTIFY, which is how the flag is
    // seen here.
    EXPECT_NE(about.fType & MFT_RIGHTJUSTIFY, 0u) << "About is not flagged MF_HELP";

    const struct {
        UINT popup;
        std::vector<std::pair<UINT, std::string>> items;
    } popups[] = {{0,
                   {{ID_RUN_MINIMIZED, "&Minimized"},
                    {ID_RUN_TRAYIZED, "&Trayized"},
                    {ID_RUN_NORMAL, "&Normal"}}},
                  {1,
                   {{ID_TABLES_PHYSICAL, "&Physical constants"},
                    {ID_TABLES_ASTRONOMICAL, "&Astronomical constants"},
                    {ID_TABLES_PREFIXES, "&SI prefixes"}}}};
    for (const auto& popup : popups) {
        HMENU sub = GetSubMenu(menu, static_cast<int>(popup.popup));
        ASSERT_NE(sub, nullptr);
        // Equal counts make the loop below cover the whole submenu, so an extra entry cannot go
        // unnoticed.
        ASSERT_EQ(GetMenuItemCount(sub), static_cast<int>(popup.items.size()));
        for (UINT i = 0; i < popup.items.size(); ++i) {
            EXPECT_EQ(GetMenuItemID(sub, static_cast<int>(i)), popup.items[i].first);
            EXPECT_EQ(MenuText(sub, i), popup.items[i].second);
            // A failed GetMenuState returns -1, which has both bits set and so fails here too.
            EXPECT_EQ(GetMenuState(sub, i, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED), 0u);
        }
    }
    DestroyMenu(menu);
}

// LoadStringA returns the length without the terminator, to which the buffer is then cut. A
// missing string gives 0 and so an empty text; one longer than 16383 bytes would be truncated and
// fail its comparison.
std::string LoadText(HMODULE module, UINT id) {
    std::string text(16384, '\0');
    const int n = LoadStringA(module, id, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return text;
}

TEST_F(Resources, Strings) {
    EXPECT_EQ(LoadText(m_module, IDS_ABOUTBOX), "&About Mensuratrix...");
    // Stored as UTF-16, the micro sign arrives as the single byte 0xB5.
    const std::string physical = LoadText(m_module, IDS_PHYSICAL_CONSTANTS);
    EXPECT_EQ(physical, mx::test::Joined(mx::test::kPhysical));
    // The separate byte count also guards the reference rows: changing the resource and the rows
    // together still fails here unless the count is changed too.
    EXPECT_EQ(physical.size(), mx::test::kPhysicalBytes);
    const std::string astronomical = LoadText(m_module, IDS_ASTRONOMICAL_CONSTANTS);
    EXPECT_EQ(astronomical, mx::test::Joined(mx::test::kAstronomical));
    EXPECT_EQ(astronomical.size(), mx::test::kAstronomicalBytes);
    const std::string prefixes = LoadText(m_module, IDS_SI_PREFIXES);
    EXPECT_EQ(prefixes, mx::test::Joined(mx::test::kPrefixes));
    EXPECT_EQ(prefixes.size(), mx::test::kPrefixesBytes);
}

TEST_F(Resources, VersionBlock) {
    const std::string path = ProgramPath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    // The pointers that VerQueryValueA hands back below point into this block, so it has to
    // outlive them.
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // Each half packs two numbers into its high and low words: 0x00010000 is 1 and 0, 0x00000001
    // is 0 and 1, together version 1.0.0.1.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, DWORD{VOS__WINDOWS32});
    EXPECT_EQ(fixed->dwFileType, DWORD{VFT_APP});
    EXPECT_EQ(fixed->dwFileSubtype, 0u);

    const std::pair<const char*, const char*> strings[] = {
        {"CompanyName", ""},
        {"FileDescription", "Mensuratrix MFC Application"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Mensuratrix"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Mensuratrix.EXE"},
        {"ProductName", "Mensuratrix Application"},
        {"ProductVersion", "1, 0, 0, 1"}};
    for (const auto& [key, expected] : strings) {
        // The table's name is the language and code page in hexadecimal: 0409 and 04B0, the latter
        // being 1200. The translation pair checked below must name the same two values.
        const std::string query = std::string("\\StringFileInfo\\040904B0\\") + key;
        char* value = nullptr;
        UINT chars = 0;
        ASSERT_TRUE(
            VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &chars))
            << key;
        EXPECT_EQ(std::string(value != nullptr ? value : ""), expected) << key;
    }
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // The length is in bytes, and one pair of language and code page takes two words.
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);
}

// Reads the icon directory, a header of three words followed by one 14-byte entry per image, and
// follows each entry to its RT_ICON resource to check that the bitmap agrees with the entry.
TEST_F(Resources, IconHasTwoSixteenColourImages) {
    const auto group = Resource(RT_GROUP_ICON, IDR_MAINFRAME);
    ASSERT_GE(group.size(), 6u);
    TemplateReader in(group);
    in.Get<WORD>();
    EXPECT_EQ(in.Get<WORD>(), 1); // icons
    const WORD count = in.Get<WORD>();
    ASSERT_EQ(count, 2);
    // The order is part of the check: the large image comes first in the group.
    const int sizes[] = {32, 16};
    for (WORD i = 0; i < count; ++i) {
        const int width = in.Get<BYTE>();
        const int height = in.Get<BYTE>();
        const int colours = in.Get<BYTE>();
        in.Get<BYTE>();
        in.Get<WORD>(); // planes
        const int bits = in.Get<WORD>();
        in.Get<DWORD>();
        // In a resource the entry ends with the image's resource id, where an .ico file would have
        // an offset.
        const WORD imageId = in.Get<WORD>();
        EXPECT_EQ(width, sizes[i]);
        EXPECT_EQ(height, sizes[i]);
        EXPECT_EQ(colours, 16);
        EXPECT_EQ(bits, 4);
        const auto image = Resource(RT_ICON, imageId);
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header{};
        std::memcpy(&header, image.data(), sizeof header);
        EXPECT_EQ(header.biWidth, sizes[i]);
        EXPECT_EQ(header.biHeight, 2 * sizes[i]); // the colour image and its mask
        EXPECT_EQ(header.biBitCount, 4);
    }
}

// What the program asks of Windows (the file's structure is checked by check-manifest.py).
TEST_F(Resources, ManifestAsksForTheUsersRightsSystemDpiAndWindows7To11) {
    // Resource id 1 is where Windows looks for the manifest of an executable.
    const auto data = Resource(RT_MANIFEST, 1);
    ASSERT_FALSE(data.empty()) << "no RT_MANIFEST 1";
    const std::string manifest(data.begin(), data.end());
    for (const char* part :
         {"<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
          "<dpiAware "
          "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
          "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
          "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
          "processorArchitecture=\"x86\""}) {
        // A plain substring search, so attribute order, quotes and spacing must match the manifest
        // exactly.
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
    // The classic controls: no side-by-side Common Controls 6, no per-monitor awareness.
    EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    // The bare word also catches longer values that contain it, such as PerMonitorV2.
    EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos);
}

} // namespace
} // namespace mxtest
