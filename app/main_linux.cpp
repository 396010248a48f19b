// Entry point on Linux: the application object exists before main runs.
#include "app/ConverterApp.h"
#include "app/DesktopStart_linux.h"

namespace {
CConverterApp theApp;
}

int main(int argc, char** argv) {
    if (const auto status = mx::desktop::PrepareStart(argc, argv)) {
        return *status;
    }
    return mfx::AfxWinMain(argc, argv);
}
