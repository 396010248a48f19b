// Entry point on Windows: the application object exists before WinMain runs. WinMain is
// declared here by hand so that nothing above platform/win32 includes <windows.h>.
#include <cstdlib>

#include "app/ConverterApp.h"

namespace {
CConverterApp theApp;
}

extern "C" int __stdcall WinMain(void* /*hInstance*/, void* /*hPrevInstance*/, char* /*lpCmdLine*/,
                                 int /*nCmdShow*/) {
    return mfx::AfxWinMain(__argc, __argv);
}
