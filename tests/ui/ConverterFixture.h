// The converter window started as the program starts it, in a working folder of its own, on
// the headless backend; helpers read what the window shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConverterApp.h"
#include "platform/headless/Headless.h"
#include "resources/resource.h"
#include "tests/core/SampleCatalogue.h"
#include "tests/support/TempFolder.h"
#include "ui/ConverterDlg.h"

namespace mx::test {

// The small catalogue of the file format's illustration: Length (metre, kilometre,
// international inch) and Temperature (kelvin, degree Celsius, degree Fahrenheit), with
// Temperature and degree Celsius as the defaults.
inline constexpr std::string_view kSmallCatalogue = kSampleCatalogue;

inline constexpr int kLength = 0, kTemperature = 1;
inline constexpr int kMetre = 0, kKilometre = 1, kInch = 2;
inline constexpr int kKelvin = 0, kCelsius = 1, kFahrenheit = 2;

// Names a parameterised case after its table row's name.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

// Prints a table row by its name in test output (bring it in with a using-declaration next to
// the row types).
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The headless world is cleared before anything of a test exists.
struct FreshWorld {
    FreshWorld() { mfx::headless::Reset(); }
    ~FreshWorld() { mfx::headless::Reset(); }
};

class ConverterTest : public ::testing::Test {
protected:
    // Writes the catalogue (the small one unless told) and, when given, the state file.
    void WriteFiles(std::string_view catalogue = kSmallCatalogue) const {
        dir.Write("ConvData.Dat", catalogue);
    }
    void WriteState(std::string_view state) const { dir.Write("ConvStat.Dat", state); }

    // Starts the program's window as InitInstance does; remembers its handle.
    bool Start() {
        const bool started = StartConverterWindow(app, *dlg) != FALSE;
        wnd = dlg->m_hWnd;
        return started;
    }
    // Writes the small catalogue and the state file "0", then starts.
    void StartNormally(std::string_view catalogue = kSmallCatalogue) {
        WriteFiles(catalogue);
        WriteState("0");
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mfx::headless::Exists(wnd));
    }

    mfx::HWND Ctl(int id) const { return mfx::headless::Control(wnd, id); }
    std::string Text(int id) const { return mfx::headless::Window(Ctl(id)).text; }
    std::string Result() const { return Text(IDC_OUTPUT); }
    std::string Input() const { return Text(IDC_INPUT); }
    int Sel(int id) const { return mfx::headless::Window(Ctl(id)).curSel; }
    std::vector<std::string> Items(int id) const { return mfx::headless::Window(Ctl(id)).items; }

    bool Choose(int comboId, int index) const {
        return mfx::headless::ChooseComboItem(Ctl(comboId), index);
    }
    bool Click(int buttonId) const { return mfx::headless::Click(Ctl(buttonId)); }
    // Replaces the input field's text by typing, key by key, as the user would.
    bool Type(std::string_view text) const {
        return mfx::headless::SelectAll(Ctl(IDC_INPUT)) &&
               mfx::headless::TypeText(Ctl(IDC_INPUT), text);
    }
    // The clipboard's CF_TEXT block as a string of its bytes, or "<none>".
    static std::string ClipboardBlock() {
        const auto bytes = mfx::headless::ClipboardBytes();
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    }
    // The category, source and target selections at once, for one assertion.
    std::vector<int> Selections() const {
        return {Sel(IDC_CATEGORY), Sel(IDC_FROM_UNIT), Sel(IDC_TO_UNIT)};
    }

    WorkFolder dir;
    FreshWorld world;
    CConverterApp app;
    std::unique_ptr<CConverterDlg> dlg = std::make_unique<CConverterDlg>();
    mfx::HWND wnd = nullptr;
};

} // namespace mx::test
