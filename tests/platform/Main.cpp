// The conformance suite's entry: runs the cases and judges them against the backend's list of
// known failures. A listed case that fails is reported and passes the run; a listed case that
// passes fails it (the fault is gone: take it off the list); any other failure fails it.
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/WinApp.h"
#include "tests/platform/Driver.h"

namespace mfx::conformance {
namespace {

const KnownFailure* FindKnown(const std::string& name) {
    for (const KnownFailure& k : KnownFailures()) {
        if (k.name == name) {
            return &k;
        }
    }
    return nullptr;
}

class Verdicts : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& info) override {
        const std::string name = std::string(info.test_suite_name()) + "." + info.name();
        const KnownFailure* known = FindKnown(name);
        const ::testing::TestResult* result = info.result();
        if (result->Failed()) {
            if (known != nullptr) {
                std::printf("[ KNOWN    ] %s fails on %.*s as expected: %.*s\n", name.c_str(),
                            static_cast<int>(BackendName().size()), BackendName().data(),
                            static_cast<int>(known->why.size()), known->why.data());
                ++knownFailed;
            } else {
                unexpected.push_back(name);
            }
        } else if (known != nullptr && !result->Skipped()) {
            fixed.push_back(name);
        }
    }
    int knownFailed = 0;
    std::vector<std::string> unexpected;
    std::vector<std::string> fixed;
};

} // namespace
} // namespace mfx::conformance

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The application object that the framework's windows belong to.
    mfx::CWinApp app("Conformance");
    auto* verdicts = new mfx::conformance::Verdicts; // owned by GoogleTest's listener list
    ::testing::UnitTest::GetInstance()->listeners().Append(verdicts);
    // The verdict is the listener's, not GoogleTest's: known failures are allowed.
    [[maybe_unused]] const int gtestVerdict = RUN_ALL_TESTS();
    if (::testing::GTEST_FLAG(list_tests)) {
        return 0;
    }
    for (const std::string& name : verdicts->fixed) {
        std::printf("[ FIXED    ] %s passes: take it off the known failures\n", name.c_str());
    }
    for (const std::string& name : verdicts->unexpected) {
        std::printf("[ UNEXPECTED FAILURE ] %s\n", name.c_str());
    }
    std::printf("conformance on %.*s: %d known failures, %zu unexpected, %zu fixed\n",
                static_cast<int>(mfx::conformance::BackendName().size()),
                mfx::conformance::BackendName().data(), verdicts->knownFailed,
                verdicts->unexpected.size(), verdicts->fixed.size());
    std::fflush(stdout);
    return verdicts->unexpected.empty() && verdicts->fixed.empty() ? 0 : 1;
}
