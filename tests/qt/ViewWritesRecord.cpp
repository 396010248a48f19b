// Compiled as a view would be, each of these must fail to compile (tests/qt/CMakeLists.txt):
// a view reads the window records and never writes them.
#include "platform/model/Records.h"

#if defined(THROUGH_THE_RECORD)
void Write(mfx::HWND hwnd) {
    mfx::model::RecordOf(hwnd)->text = "written";
}
#elif defined(THROUGH_THE_HANDLE)
void Write(mfx::HWND hwnd) {
    hwnd->visible = true;
}
#elif defined(THROUGH_A_MENU)
void Write(mfx::HWND hwnd) {
    mfx::model::RecordOf(hwnd)->menu->items.clear();
}
#elif defined(THROUGH_THE_MODEL)
#include "platform/model/Model.h"
#else
// Compiles: reading is a view's right.
bool Read(mfx::HWND hwnd) {
    const mfx::WindowRecord* r = mfx::model::RecordOf(hwnd);
    return r != nullptr && r->visible && r->menu && !r->menu->items.empty();
}
#endif
