// The whole program on the headless backend: start-up with a fuzzed catalogue, state file and
// clipboard text, a few user actions (keys, typing, choices, Paste, Copy, the run modes and the
// tray, its menu and a refused icon, typing into the lists, the state file made unwritable,
// the desktop session's end), then the exit. Never a crash, an overrun or a leak; the lists
// always match the catalogue; Copy hands over exactly the result; the exit ends the loop and
// writes a mode; the session's end shows no box and writes the mode where it can.
//
// Input: a flags byte, then the state file, the clipboard text and the actions, each ended by
// "\n==\n", and the catalogue as the rest. Flags: bit 0 no state file, bit 1 the state file is a
// folder (it cannot be written), bit 2 no catalogue.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "app/ConverterApp.h"
#include "catalogue/Loader.h"
#include "platform/headless/Headless.h"
#include "resources/resource.h"
#include "state/RunMode.h"
#include "tests/fuzz/FuzzCheck.h"
#include "ui/ConverterDlg.h"

namespace hl = mfx::headless;

namespace {

constexpr std::size_t kMaxActions = 48;

struct Input {
    bool noState = false;
    bool stateIsFolder = false;
    bool noCatalogue = false;
    std::string_view state, clipboard, actions, catalogue;
};

std::string_view NextPart(std::string_view& rest) {
    constexpr std::string_view kEnd = "\n==\n";
    const std::size_t end = rest.find(kEnd);
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + kEnd.size());
    return part;
}

Input Split(std::string_view bytes) {
    Input in;
    if (!bytes.empty()) {
        const auto flags = static_cast<unsigned char>(bytes.front());
        in.noState = (flags & 1U) != 0;
        in.stateIsFolder = (flags & 2U) != 0;
        in.noCatalogue = (flags & 4U) != 0;
        bytes.remove_prefix(1);
    }
    in.state = NextPart(bytes);
    in.clipboard = NextPart(bytes);
    in.actions = NextPart(bytes);
    in.catalogue = bytes;
    return in;
}

// The program reads and writes its files in the current folder: each run happens in a folder
// of this process's own, removed when the process ends, and the fuzzer's own folder (its
// relative paths) is back afterwards.
class WorkFolder {
public:
    WorkFolder() {
        std::error_code ignored;
        const std::filesystem::path shm("/dev/shm");
        const std::filesystem::path base = std::filesystem::is_directory(shm, ignored)
                                               ? shm
                                               : std::filesystem::temp_directory_path();
        m_path = base / ("mx-fuzz-session-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_path);
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class InWorkFolder {
public:
    InWorkFolder() : m_previous(std::filesystem::current_path()) {
        static const WorkFolder folder;
        std::filesystem::current_path(folder.Path());
    }
    ~InWorkFolder() { std::filesystem::current_path(m_previous); }
    InWorkFolder(const InWorkFolder&) = delete;
    InWorkFolder& operator=(const InWorkFolder&) = delete;

private:
    std::filesystem::path m_previous;
};

void WriteFile(const char* name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void PrepareFiles(const Input& in) {
    std::error_code ignored;
    std::filesystem::remove_all("ConvStat.Dat", ignored);
    std::filesystem::remove_all("ConvData.Dat", ignored);
    if (in.stateIsFolder) {
        std::filesystem::create_directory("ConvStat.Dat");
    } else if (!in.noState) {
        WriteFile("ConvStat.Dat", in.state);
    }
    if (!in.noCatalogue) {
        WriteFile("ConvData.Dat", in.catalogue);
    }
}

std::string ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Run {
public:
    Run(const mx::Catalogue* catalogue, mx::RunMode mode) : m_catalogue(catalogue), m_mode(mode) {}

    // The mode the exit writes: the one read at start, or the Run menu's last choice.
    mx::RunMode Mode() const { return m_mode; }

    bool Start() {
        const bool started = StartConverterWindow(m_app, *m_dlg) != FALSE;
        m_wnd = m_dlg->m_hWnd;
        return started;
    }

    // One action per byte; some take the next byte as their argument.
    void Act(std::string_view actions) {
        std::size_t done = 0;
        for (std::size_t i = 0; i < actions.size() && done < kMaxActions && !m_ended; ++i, ++done) {
            const auto code = static_cast<unsigned char>(actions[i]);
            const int arg = i + 1 < actions.size() ? static_cast<unsigned char>(actions[i + 1]) : 0;
            if (Act(code, arg)) {
                ++i;
            }
            CheckWindow();
        }
    }

    // The state file as the run leaves it: unwritable (a folder of its name) from the start
    // or since an action made it so.
    bool StateWritable() const { return m_stateWritable; }
    void SetStateWritable(bool writable) { m_stateWritable = writable; }
    // The session ended (the process would end right after): no further actions.
    bool Ended() const { return m_ended; }

    void Exit() {
        if (m_ended) {
            return;
        }
        const std::size_t boxes = hl::Recorded().messageBoxes.size();
        if (hl::Exists(m_wnd)) {
            m_dlg->SendMessage(WM_CLOSE);
        }
        hl::PumpMessages();
        // The exit runs once: at most the state file's message.
        MX_FUZZ_CHECK(hl::Recorded().messageBoxes.size() <= boxes + 1);
        MX_FUZZ_CHECK(!hl::Exists(m_wnd));
        MX_FUZZ_CHECK(hl::State().quitPosted && hl::State().quitCode == 0);
        MX_FUZZ_CHECK(hl::State().trayIcons.empty());
    }

private:
    mfx::HWND Ctl(int id) const { return hl::Control(m_wnd, id); }

    // Whether the action took the argument byte.
    bool Act(unsigned char code, int arg) {
        switch (code) {
        case 0:
            hl::Click(Ctl(IDC_PASTE));
            return false;
        case 1:
            Copy();
            return false;
        case 2:
            hl::PressKey(VK_TAB, {.shift = (arg & 1) != 0});
            return true;
        case 3:
            hl::PressKey(VK_RETURN);
            return false;
        case 4:
            hl::PressKey(VK_ESCAPE);
            return false;
        case 5:
        case 6:
        case 7: {
            const int ids[] = {IDC_CATEGORY, IDC_FROM_UNIT, IDC_TO_UNIT};
            const mfx::HWND combo = Ctl(ids[code - 5]);
            const auto count = static_cast<int>(hl::Window(combo).items.size());
            if (count > 0) {
                hl::ChooseComboItem(combo, arg % count);
            }
            return true;
        }
        case 8:
            hl::MinimizeFromTitleBar(m_wnd);
            return false;
        case 9:
            hl::RestoreFromTaskbar(m_wnd);
            return false;
        case 10:
            hl::TickTimers();
            return false;
        case 11:
            hl::SendTrayMouse(1, (arg & 1) != 0 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
            return true;
        case 12: {
            const mfx::UINT commands[] = {ID_RUN_NORMAL, ID_RUN_MINIMIZED, ID_RUN_TRAYIZED};
            if (hl::ChooseMenuCommand(m_wnd, commands[arg % 3])) {
                m_mode = arg % 3;
            }
            return true;
        }
        case 13:
            hl::Click(Ctl(IDC_TRAY));
            return false;
        case 14:
            hl::PasteIntoEdit(Ctl(IDC_INPUT));
            return false;
        case 15:
            hl::SelectAll(Ctl(IDC_INPUT));
            return false;
        case 16:
            hl::Click(Ctl(IDC_MINIMIZE));
            return false;
        case 17:
            hl::PressKey(VK_DOWN, {.alt = (arg & 1) != 0});
            return true;
        case 18:
            hl::TypeText(Ctl(IDC_INPUT), "\b");
            return false;
        case 19:
            CopyFromTable(arg);
            return true;
        case 20:
            hl::OnNextModal([](mfx::HWND) { hl::PressKey(VK_ESCAPE); });
            hl::ChooseMenuCommand(m_wnd, ID_ABOUT);
            return false;
        case 21:
            hl::PressKey(VK_F1);
            return false;
        case 22:
            // The next message box (the exit's, when the state file cannot be written) gets
            // another close request, or the session's end, while it is open.
            hl::WhileNextMessageBox([this, arg] {
                if ((arg & 1) != 0) {
                    m_dlg->SendMessage(WM_ENDSESSION, TRUE, 0);
                } else {
                    m_dlg->PostMessage(WM_CLOSE, 0, 0);
                }
            });
            return true;
        case 23:
            EndSession((arg & 1) != 0);
            return true;
        case 24:
            MakeStateUnwritable();
            return false;
        case 25: {
            // The tray icon's menu: Restore, Exit, or dismissed.
            const mfx::UINT choices[] = {ID_TRAY_RESTORE, ID_TRAY_EXIT, 0};
            hl::ChooseInNextPopupMenu(choices[arg % 3]);
            hl::SendTrayMouse(1, WM_RBUTTONUP);
            return true;
        }
        case 26:
            // No notification area from now on (or again one).
            hl::SetTrayAddFails((arg & 1) != 0);
            return true;
        case 27: {
            // A key typed into a list's edit part.
            const int ids[] = {IDC_CATEGORY, IDC_FROM_UNIT, IDC_TO_UNIT};
            const char keys[] = {'\b', 'a', 'K', 'm', ' ', '(', 'x', '\xB5'};
            hl::TypeText(Ctl(ids[arg % 3]), std::string(1, keys[(arg / 3) % 8]));
            return true;
        }
        default:
            hl::TypeText(Ctl(IDC_INPUT), std::string(1, static_cast<char>(code)));
            return false;
        }
    }

    // The desktop session asks, then ends (or goes on): whoever ends it waits for no box.
    void EndSession(bool ending) {
        if (!hl::Exists(m_wnd)) {
            return;
        }
        const std::size_t boxes = hl::Recorded().messageBoxes.size();
        MX_FUZZ_CHECK(m_dlg->SendMessage(WM_QUERYENDSESSION) != 0);
        m_dlg->SendMessage(WM_ENDSESSION, ending ? TRUE : FALSE);
        MX_FUZZ_CHECK(hl::Recorded().messageBoxes.size() == boxes);
        if (ending) {
            m_ended = true;
            MX_FUZZ_CHECK(hl::State().trayIcons.empty());
        }
    }

    void MakeStateUnwritable() {
        std::error_code ignored;
        std::filesystem::remove_all("ConvStat.Dat", ignored);
        std::filesystem::create_directory("ConvStat.Dat", ignored);
        m_stateWritable = false;
    }

    // A table opened from the menu, a row chosen and copied, the table closed.
    void CopyFromTable(int arg) {
        if (!hl::IsVisible(m_wnd) || !hl::IsEnabled(m_wnd)) {
            return;
        }
        const mfx::UINT tables[] = {ID_TABLES_PHYSICAL, ID_TABLES_ASTRONOMICAL, ID_TABLES_PREFIXES};
        hl::OnNextModal([arg](mfx::HWND table) {
            const mfx::HWND list = hl::Control(table, IDC_TABLE);
            const auto rows = static_cast<int>(hl::Window(list).items.size());
            if (rows > 0) {
                hl::SelectListItem(list, arg % rows);
            }
            hl::Click(hl::Control(table, IDC_COPY));
            hl::Click(hl::Control(table, IDOK));
        });
        hl::ChooseMenuCommand(m_wnd, tables[arg % 3]);
    }

    void Copy() {
        const std::string result = hl::Window(Ctl(IDC_OUTPUT)).text;
        if (!hl::Click(Ctl(IDC_COPY))) {
            return;
        }
        const auto block = hl::ClipboardBytes();
        MX_FUZZ_CHECK(block.has_value());
        std::string expected = result;
        expected.push_back('\0');
        MX_FUZZ_CHECK(std::string(block->begin(), block->end()) == expected);
    }

    // The lists show the catalogue: every category, and the current one's units in both lists.
    void CheckWindow() const {
        if (!hl::Exists(m_wnd)) {
            return;
        }
        const auto& categories = m_catalogue->categories;
        const std::vector<std::string> names = hl::Window(Ctl(IDC_CATEGORY)).items;
        MX_FUZZ_CHECK(names.size() == categories.size());
        const std::vector<std::string> from = hl::Window(Ctl(IDC_FROM_UNIT)).items;
        MX_FUZZ_CHECK(from == hl::Window(Ctl(IDC_TO_UNIT)).items);
        const int category = hl::Window(Ctl(IDC_CATEGORY)).curSel;
        MX_FUZZ_CHECK(category >= -1 && category < static_cast<int>(categories.size()));
        if (category >= 0) {
            MX_FUZZ_CHECK(from.size() ==
                          categories[static_cast<std::size_t>(category)].units.size());
        }
        for (const int id : {IDC_FROM_UNIT, IDC_TO_UNIT}) {
            const int unit = hl::Window(Ctl(id)).curSel;
            MX_FUZZ_CHECK(unit >= -1 && unit < static_cast<int>(from.size()));
        }
    }

    const mx::Catalogue* m_catalogue;
    mx::RunMode m_mode;
    CConverterApp m_app;
    std::unique_ptr<CConverterDlg> m_dlg = std::make_unique<CConverterDlg>();
    mfx::HWND m_wnd = nullptr;
    bool m_stateWritable = true;
    bool m_ended = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InWorkFolder inWorkFolder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Input in = Split(bytes);
    PrepareFiles(in);
    const mx::LoadResult loaded = mx::LoadCatalogueFile("ConvData.Dat");
    const mx::StateReadResult state = mx::ReadRunMode("ConvStat.Dat");

    hl::Reset();
    hl::SetClipboardBytes(std::vector<std::uint8_t>(in.clipboard.begin(), in.clipboard.end()));
    {
        Run run(&loaded.catalogue, state.error ? mx::kRunNormal : state.mode);
        const bool started = run.Start();
        // A catalogue that does not load ends the program at start-up with its message.
        MX_FUZZ_CHECK(started == loaded.ok());
        if (!started) {
            MX_FUZZ_CHECK(hl::State().exitRequested && hl::State().exitStatus == 1);
            MX_FUZZ_CHECK(hl::Recorded().messageBoxes.size() == 1);
        } else {
            run.SetStateWritable(!in.stateIsFolder);
            run.Act(in.actions);
            run.Exit();
            // The exit, or the session's end, wrote the mode (unless the tray menu's Exit did,
            // which is the same sequence).
            if (run.StateWritable()) {
                const std::string written = ReadFile("ConvStat.Dat");
                MX_FUZZ_CHECK(written == std::to_string(run.Mode()));
            }
        }
    }
    hl::Reset();
    return 0;
}
