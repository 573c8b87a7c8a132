// The window's size, place and fullscreen state between starts: the small
// file beside the save, and fitting a remembered place onto today's displays.
#include "shell/WindowState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

namespace akk {
namespace {

TEST(WindowState, WrittenAndReadBackBesideTheSave) {
    std::string dir = (std::filesystem::temp_directory_path() / "akk-window-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string's own buffer, so from here on dir
    // names the new directory.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // Nothing has been saved yet, so loading must report nothing instead of a default window.
    EXPECT_FALSE(LoadWindowState(dir));
    // The negative x must survive the round trip: a display to the left of the first one has
    // negative coordinates.
    const WindowState state{{-1200, 40, 1280, 720}, true};
    std::string error;
    ASSERT_TRUE(SaveWindowState(dir, state, error)) << error;
    EXPECT_EQ(LoadWindowState(dir), state);
    EXPECT_EQ(WindowStatePath(dir), dir + "/fenster.ini");
    EXPECT_FALSE(std::filesystem::exists(dir + "/player.acc"));
    std::filesystem::remove_all(dir);
}

TEST(WindowState, ATextThatIsNotQuiteRightGivesNothing) {
    EXPECT_EQ(ParseWindowState("# window\nx=10\ny = 20\r\nwidth=800\nheight=450\nfullscreen=0\n"),
              (WindowState{{10, 20, 800, 450}, false}));
    for (const char* bad : {"", "x=1\ny=2\nwidth=800\nheight=450",                   // no fullscreen
                            "x=1\ny=2\nwidth=800\nheight=450\nfullscreen=2",         // not 0 or 1
                            "x=1\ny=2\nwidth=0\nheight=450\nfullscreen=0",           // no size
                            "x=1\ny=2\nwidth=800px\nheight=450\nfullscreen=0",       // not a number
                            "x=1\ny=2\nwidth=99999999999\nheight=450\nfullscreen=0", // too big
                            "x=1\ny=2\nwidth=800\nheight\nfullscreen=0",             // no value
                            "x=2147483000\ny=2147483000\nwidth=1000\nheight=600\nfullscreen=0", // no place
                            "x=-40000\ny=2\nwidth=800\nheight=450\nfullscreen=0",    // beyond the left
                            "x=1\ny=2\nwidth=800\nheight=32768\nfullscreen=0",       // taller than any
                            "x=1\ny=2\nwidth=-800\nheight=450\nfullscreen=0",        // negative size
                            "x=805240832\ny=0\nwidth=800\nheight=450\nfullscreen=0", // "centred" to SDL
                            "\x01\x02\x03"})
        EXPECT_FALSE(ParseWindowState(bad)) << bad;
}

TEST(WindowState, ARememberedPlaceIsFittedToTheDisplaysThereAre) {
    const std::vector<WindowRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        WindowRect saved, expected;
        const char* what;
    };
    const Case cases[] = {
        {{100, 80, 1280, 720}, {100, 80, 1280, 720}, "on the first display: unchanged"},
        {{2000, 100, 1024, 576}, {2000, 100, 1024, 576}, "on the second display: unchanged"},
        {{2000, 100, 1920, 1080}, {2000, 100, 1280, 1024}, "larger than its display: shrunk to it"},
        {{5000, 3000, 1280, 720}, {320, 180, 1280, 720}, "off every display: centred on the first"},
        {{1900, 1050, 800, 450}, {560, 315, 800, 450}, "only a corner visible: centred"},
        {{10, 10, 200, 100}, {10, 10, 640, 360}, "smaller than the smallest window: grown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitToDisplays(c.saved, two), c.expected) << c.what;
    EXPECT_EQ(FitToDisplays({5000, 3000, 10, 10}, {}), (WindowRect{5000, 3000, 10, 10}));
    // Places and sizes at the ends of the integers (the file is checked, the
    // fitting need not trust it): no overflow, the window on the first display.
    constexpr int kBig = std::numeric_limits<int>::max(), kSmall = std::numeric_limits<int>::min();
    EXPECT_EQ(FitToDisplays({2147483000, 2147483000, 1000, 600}, two), (WindowRect{460, 240, 1000, 600}));
    EXPECT_EQ(FitToDisplays({kBig, kBig, kBig, kBig}, two), (WindowRect{0, 0, 1920, 1080}));
    EXPECT_EQ(FitToDisplays({kSmall, kSmall, kBig, kBig}, two), (WindowRect{0, 0, 1920, 1080}));
    EXPECT_EQ(FitToDisplays({kSmall, 10, 800, 450}, two), (WindowRect{560, 315, 800, 450}));
}

} // namespace
} // namespace akk
