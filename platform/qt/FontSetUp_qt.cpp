#include "platform/qt/FontSetUp_qt.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>
#include <system_error>
#include <thread>

namespace mfx::qt {

namespace {

// Joined at the latest when the process ends normally: a thread left joinable there would end
// the program with std::terminate.
struct SetUpThread {
    std::thread thread;
    ~SetUpThread() { Join(); }
    void Join() {
        if (thread.joinable()) {
            thread.join();
        }
    }
};

SetUpThread& TheSetUp() {
    static SetUpThread setUp;
    return setUp;
}

bool g_started = false;

// On a single processor the thread would only take turns with the one it is meant to spare.
bool SeveralProcessors() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    return sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 1;
}

} // namespace

void StartFontSetUp() {
    if (g_started || !SeveralProcessors()) {
        return;
    }
    g_started = true;
    // FcInit is safe beside another thread's fontconfig calls: a second caller that comes too
    // early builds its own configuration and keeps whichever was first.
    try {
        TheSetUp().thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first text sets fontconfig up, as it does anyway.
    }
}

void AwaitFontSetUp() {
    TheSetUp().Join();
}

} // namespace mfx::qt
