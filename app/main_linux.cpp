// Entry point on Linux: the application object exists before main runs.
#include "app/ConverterApp.h"

namespace {
CConverterApp theApp;
}

int main(int argc, char** argv) {
    return mfx::AfxWinMain(argc, argv);
}
