// The desktop's opener is started without the frame waiting for it, its
// output goes nowhere, and one that gives up is still told. The opener is a
// stub put first on PATH, so whatever the machine has installed plays no part.
#include "app/Browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>

namespace akk {
namespace {

class Opener : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = (std::filesystem::temp_directory_path() / "akk-opener-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir_.data()), nullptr);
        const char* path = std::getenv("PATH");
        path_ = path ? path : "";
        ::setenv("PATH", (dir_ + ":" + path_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", path_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    // An xdg-open that runs the shell lines given.
    void stub(const std::string& body) {
        const std::string file = dir_ + "/xdg-open";
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        ::chmod(file.c_str(), 0755);
    }
    // What the openers said once all have ended and been collected (ten seconds at most).
    static std::vector<std::string> failedOnceEnded(SystemBrowser& browser) {
        std::vector<std::string> failed;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (browser.Pending() > 0 && std::chrono::steady_clock::now() < until) {
            for (std::string& url : browser.TakeFailed())
                failed.push_back(std::move(url));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(browser.Pending(), 0u) << "the opener never ended";
        return failed;
    }
    std::string read(const std::string& file) const {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string dir_, path_;
    DebugLog log_;
};

TEST_F(Opener, OneThatGivesUpAfterTheTapIsToldAndItsComplaintsStayUnprinted) {
    // It gives up only once the test lets it: the tap has long returned by then.
    stub("echo \"xdg-open: no method available for opening '$1'\" >&2\necho noise\n"
         "while [ ! -e '" +
         dir_ + "/go' ]; do sleep 0.01; done\nexit 3");
    SystemBrowser browser(log_);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(browser.Open("https://betreiber.example/impressum"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(browser.TakeFailed().empty()) << "still deciding";
    std::ofstream(dir_ + "/go") << "";
    const std::vector<std::string> failed = failedOnceEnded(browser);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(failed, std::vector<std::string>{"https://betreiber.example/impressum"});
    EXPECT_TRUE(browser.TakeFailed().empty()) << "told once";
}

TEST_F(Opener, OneThatOpensGetsTheAddressAsItIs) {
    const std::string record = dir_ + "/opened.txt";
    stub("printf '%s\\n' \"$#:$1\" > '" + record + "'");
    SystemBrowser browser(log_);
    const std::string address = "file:///usr/share/akkuwerk/datenschutz.html?a=1&b=$HOME;x";
    ASSERT_TRUE(browser.Open(address));
    EXPECT_EQ(failedOnceEnded(browser), std::vector<std::string>{});
    EXPECT_EQ(read(record), "1:" + address + "\n");
}

TEST_F(Opener, NoOpenerAtAllFailsAtOnce) {
    ::setenv("PATH", dir_.c_str(), 1); // holds no xdg-open
    SystemBrowser browser(log_);
    EXPECT_FALSE(browser.Open("https://betreiber.example/"));
    EXPECT_TRUE(log_.Contains("https://betreiber.example/")) << "named in the debug log";
}

} // namespace
} // namespace akk
