// Entry point on Windows: the application object exists before WinMain runs. WinMain is
// declared here by hand: the entry needs nothing else of <windows.h>.
#include <cstdlib>

#include "app/ConverterApp.h"
#include "platform/ProgramStart.h"

namespace {
CConverterApp theApp;
}

extern "C" int __stdcall WinMain(void* /*hInstance*/, void* /*hPrevInstance*/, char* /*lpCmdLine*/,
                                 int /*nCmdShow*/) {
    // The catalogue is looked for in the working folder first, then beside the executable;
    // the state file is kept wherever the catalogue was found.
    mfx::EnterFolderHolding("ConvData.Dat");
    return mfx::AfxWinMain(__argc, __argv);
}
