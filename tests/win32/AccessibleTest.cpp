// What a screen reader learns of the program's controls through MSAA: oleacc's
// AccessibleObjectFromWindow for each control of the converter window, the table dialogs and
// the About box, asked from this process as a screen reader asks, with the name and role that
// it answers.
#include <gtest/gtest.h>

#include <ole2.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

struct Answer {
    bool found = false;
    bool hasName = false;
    std::wstring name;
    std::wstring description;
    long role = 0;
};

std::wstring Take(BSTR text) {
    std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return taken;
}

Answer Ask(HWND control) {
    Answer answer;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
        return answer;
    }
    answer.found = true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    answer.hasName = object->get_accName(self, &name) == S_OK && name != nullptr;
    answer.name = Take(name);
    BSTR description = nullptr;
    if (object->get_accDescription(self, &description) == S_OK) {
        answer.description = Take(description);
    }
    VARIANT role;
    VariantInit(&role);
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        answer.role = role.lVal;
    }
    object->Release();
    return answer;
}

// Wine's oleacc has objects of their own for edit fields only: every other control is a plain
// client area (ROLE_SYSTEM_CLIENT) there, where Windows says push button, list or combo box.
bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

void ExpectRole(HWND control, long windowsRole) {
    const long role = Ask(control).role;
    if (UnderWine() && windowsRole != ROLE_SYSTEM_TEXT) {
        EXPECT_TRUE(role == windowsRole || role == ROLE_SYSTEM_CLIENT) << role;
    } else {
        EXPECT_EQ(role, windowsRole);
    }
}

std::string Narrow(const std::wstring& wide) {
    return std::string(wide.begin(), wide.end());
}

// COM on the driver's thread for the test's length.
class Accessible : public Session {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }
};

struct Expected {
    const char* name; // the case's name
    int id;
    const wchar_t* accessibleName;
};

// The fields and lists speak the program's names; the buttons their texts, without the '&'.
constexpr Expected kConverter[] = {
    {"Input", IDC_INPUT, L"Quantity"},
    {"FromUnit", IDC_FROM_UNIT, L"From unit"},
    {"ToUnit", IDC_TO_UNIT, L"To unit"},
    {"Category", IDC_CATEGORY, L"Category"},
    {"Result", IDC_OUTPUT, L"Result"},
    {"PutToTray", IDC_TRAY, L"Put to tray"},
    {"Minimize", IDC_MINIMIZE, L"Minimize"},
    {"Exit", IDC_EXIT, L"Exit"},
    {"Help", ID_HELP, L"Help"},
    {"Paste", IDC_PASTE, L"Paste"},
    {"Copy", IDC_COPY, L"Copy"},
};

TEST_F(Accessible, EveryControlOfTheConverterWindowHasItsName) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    for (const Expected& e : kConverter) {
        SCOPED_TRACE(e.name);
        const Answer answer = Ask(Control(e.id));
        ASSERT_TRUE(answer.found);
        EXPECT_TRUE(answer.hasName);
        EXPECT_EQ(Narrow(answer.name), Narrow(e.accessibleName));
    }
    // The system's roles stay: an edit field is editable text, a button a push button.
    ExpectRole(Control(IDC_INPUT), ROLE_SYSTEM_TEXT);
    ExpectRole(Control(IDC_OUTPUT), ROLE_SYSTEM_TEXT);
    ExpectRole(Control(IDC_TRAY), ROLE_SYSTEM_PUSHBUTTON);
    ExpectRole(Control(IDC_CATEGORY), ROLE_SYSTEM_COMBOBOX);
    // While the user types in a list, its edit part has the focus: it speaks the list's name.
    const HWND editPart = FindWindowExA(Control(IDC_FROM_UNIT), nullptr, "Edit", nullptr);
    ASSERT_NE(editPart, nullptr);
    EXPECT_EQ(Narrow(Ask(editPart).name), "From unit");
}

struct Table {
    const char* name;
    int command;
    const char* caption;
    const char* description;
};

class AccessibleTables : public Accessible, public ::testing::WithParamInterface<Table> {};

TEST_P(AccessibleTables, TheListIsNamedAfterTheTitleWithItsColumns) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    PostCommand(GetParam().command);
    const HWND dialog = m_program->WaitForWindow(GetParam().caption);
    ASSERT_NE(dialog, nullptr);
    const Answer list = Ask(Item(dialog, IDC_TABLE));
    ASSERT_TRUE(list.found);
    EXPECT_EQ(Narrow(list.name), GetParam().caption);
    EXPECT_EQ(Narrow(list.description), GetParam().description);
    ExpectRole(Item(dialog, IDC_TABLE), ROLE_SYSTEM_LIST);
    PostKey(Item(dialog, IDOK), VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
}

INSTANTIATE_TEST_SUITE_P(Accessible, AccessibleTables,
                         ::testing::Values(Table{"Physical", ID_TABLES_PHYSICAL,
                                                 "Physical constants",
                                                 "Columns: Name, Symbol, Value, Unit"},
                                           Table{"Prefixes", ID_TABLES_PREFIXES, "SI Prefixes",
                                                 "Columns: Prefix, Symbol, Value"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Accessible, TheAboutIconSaysNothing) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    PostCommand(ID_ABOUT);
    const HWND about = m_program->WaitForWindow("About Mensuratrix");
    ASSERT_NE(about, nullptr);
    HWND icon = nullptr;
    for (HWND child = GetWindow(about, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) == "Static" &&
            (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            icon = child;
        }
    }
    ASSERT_NE(icon, nullptr);
    const Answer answer = Ask(icon);
    ASSERT_TRUE(answer.found);
    EXPECT_FALSE(answer.hasName) << Narrow(answer.name);
    // The texts beside it still speak.
    PostKey(Item(about, IDOK), VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
}

} // namespace
} // namespace mxtest
