// What the game remembers of the machine's renderer between starts: the
// small file beside the save, the key it is remembered under (which must
// change with whatever changes the OpenGL driver the game gets, and only
// then), and what a start does with it.
#include "shell/RendererMemory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace akk {
namespace {

namespace fs = std::filesystem;

// Checks what is remembered of the renderer, from the file's text to the decision a start makes
// with it. GlDriverKey sums up the machine's driver in one line, the memory is saved under that
// line, and PlanRenderer trusts the memory only while the key still matches. The key tests run on
// a made-up machine built from temporary folders and a map in place of the environment, so the
// real hardware has no say. The other tests cover the file's form, GPUs without a render node and
// the telling of software rasterizers by name.
std::string tempFolder(const char* name) {
    std::string dir = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    EXPECT_NE(mkdtemp(dir.data()), nullptr);
    return dir;
}

// Makes the folders above the file first, so a test can place a file deep in its made-up tree in
// one call.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(RendererMemory, RememberedBesideTheSaveAndForgottenAgain) {
    const std::string dir = tempFolder("akk-renderer");
    EXPECT_FALSE(LoadRendererMemory(dir));
    // The middle value says whether the renderer draws in software: the parsing test below reads
    // "software" as true and "hardware" as false.
    const RendererMemory memory{"video=x11;DISPLAY=:0;node=renderD128:amdgpu:0x1002:0x73bf", false,
                                "AMD Radeon RX 6800 (radeonsi, navi21, LLVM 15.0.6, DRM 3.49)"};
    std::string error;
    ASSERT_TRUE(SaveRendererMemory(dir, memory, error)) << error;
    EXPECT_EQ(RendererMemoryPath(dir), dir + "/grafik.ini");
    EXPECT_EQ(LoadRendererMemory(dir), memory);
    ForgetRendererMemory(dir);
    EXPECT_FALSE(LoadRendererMemory(dir)) << "forgotten: the next start asks again";
    EXPECT_FALSE(fs::exists(dir + "/grafik.ini"));
    fs::remove_all(dir);
}

TEST(RendererMemory, ATextThatIsNotQuiteRightGivesNothing) {
    // The key itself holds equals signs, so a line is split at its first one:
    // "driver=video=x11;node=renderD128" gives the name "driver" and the value
    // "video=x11;node=renderD128". Spaces around the sign and a Windows line ending are dropped.
    EXPECT_EQ(
        ParseRendererMemory("driver=video=x11;node=renderD128\r\nrenderer = software\nopengl=llvmpipe (LLVM "
                            "15.0.6, 256 bits)\n"),
        (RendererMemory{"video=x11;node=renderD128", true, "llvmpipe (LLVM 15.0.6, 256 bits)"}));
    EXPECT_EQ(ParseRendererMemory("driver=k\nrenderer=hardware\nopengl=\n"), (RendererMemory{"k", false, ""}))
        << "no OpenGL name could be had";
    // All three lines have to be there and well formed; a half-read memory is never returned. Only
    // the OpenGL name may be empty, as just above, while an empty key would tie the memory to no
    // driver.
    for (const char* bad : {"", "driver=k\nrenderer=software",                // no opengl line
                            "driver=\nrenderer=software\nopengl=x",           // no key
                            "driver=k\nrenderer=opengl\nopengl=x",            // neither of the two
                            "driver=k\nrenderer software\nopengl=x",          // not a line of this form
                            "renderer=hardware\nopengl=AMD Radeon RX 6800\n", // learnt under no driver
                            "\x01\x02\x03"})
        EXPECT_FALSE(ParseRendererMemory(bad)) << bad;
    // A name with a line break in it stays on its line.
    const RendererMemory odd{"k", false, "GPU\nrenderer=software"};
    // Written as it is, the name would put a second renderer line into the file, one that
    // contradicts "hardware". The line break becomes a space instead, so the text read back
    // differs from the original in that one character.
    EXPECT_EQ(ParseRendererMemory(FormatRendererMemory(odd)),
              (RendererMemory{"k", false, "GPU renderer=software"}));
}

// A made-up machine: a render node that is a character device (/dev/null
// stands in), its kernel driver in a sysfs of the test's own, a driver file.
class DriverKey : public ::testing::Test {
protected:
    // Also called by hand between the changes tested below, so the folders, places and environment
    // are set anew here and not just added to.
    void SetUp() override {
        root_ = tempFolder("akk-driver");
        places_.renderNodes = root_ + "/dri";
        places_.sysfs = root_ + "/sys";
        // The second place is missing on purpose: one test checks that it stays out of the key,
        // another that the key changes once something appears there.
        places_.installed = {root_ + "/lib/dri", root_ + "/not-installed"};
        fs::create_directories(places_.renderNodes);
        // 1:3 is the device number of /dev/null on Linux. The render node made below links to
        // /dev/null, so looking up its number in this sysfs leads to this folder.
        fs::create_directories(root_ + "/sys/dev/char/1:3/device");
        // The link's target is never created; the driver's name, amdgpu, is the last part of the
        // path it points to.
        fs::create_directory_symlink(root_ + "/drivers/amdgpu", root_ + "/sys/dev/char/1:3/device/driver");
        // The values end in a line break, as they do in a real sysfs; it must be cut off, because
        // the key has to fit on one line of the file.
        writeFile(root_ + "/sys/dev/char/1:3/device/vendor", "0x1002\n");
        writeFile(root_ + "/sys/dev/char/1:3/device/device", "0x73bf\n");
        fs::create_symlink("/dev/null", places_.renderNodes + "/renderD128");
        writeFile(root_ + "/lib/dri/radeonsi_dri.so", "driver");
        env_ = {{"DISPLAY", ":0"}, {"HOME", "/home/spieler"}};
    }
    void TearDown() override { fs::remove_all(root_); }

    // Lists the nodes afresh on every call, so a node added since the last call counts. The lambda
    // takes the place of getenv and gives null for a variable that is not in the map; its pointers
    // hold only as long as the entry is left unchanged.
    std::string key() {
        return GlDriverKey(places_, RenderNodes(places_.renderNodes), video_, [this](const char* name) {
            const auto it = env_.find(name);
            return it == env_.end() ? nullptr : it->second.c_str();
        });
    }

    std::string root_;
    GlDriverPlaces places_;
    std::map<std::string, std::string> env_;
    std::string video_ = "x11";
};

TEST_F(DriverKey, NamesTheNodesTheirDriversAndDevices) {
    EXPECT_EQ(RenderNodes(places_.renderNodes), std::vector<std::string>{"renderD128"});
    const std::string k = key();
    EXPECT_NE(k.find("node=renderD128:amdgpu:0x1002:0x73bf"), std::string::npos) << k;
    EXPECT_NE(k.find("video=x11"), std::string::npos) << k;
    EXPECT_NE(k.find("DISPLAY=:0"), std::string::npos) << k;
    EXPECT_EQ(k.find("not-installed"), std::string::npos) << "only what is there counts";
    EXPECT_EQ(k.find('\n'), std::string::npos) << "one line of the file";
    EXPECT_EQ(key(), k) << "the same machine, the same key";
    // One variable is changed and one added, and neither has a say in which driver is loaded. If
    // such a variable got into the key, the renderer would be asked about again for no reason.
    env_["HOME"] = "/home/lehrkraft";
    env_["LANG"] = "de_DE.UTF-8";
    EXPECT_EQ(key(), k) << "what does not choose the driver does not count";
}

TEST_F(DriverKey, ChangesWithWhateverChangesTheDriver) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The lambdas reach root_ and places_ through the fixture when they are called, not when the
    // table is built. This matters because the loop below rebuilds the machine under a new folder
    // name before each change.
    const Change changes[] = {
        {"a second GPU", [&] { fs::create_symlink("/dev/null", places_.renderNodes + "/renderD129"); }},
        {"another device behind the node",
         [&] { writeFile(root_ + "/sys/dev/char/1:3/device/device", "0x73ff\n"); }},
        {"another kernel driver",
         [&] {
             // A link cannot be made over an existing name, so the old one goes first.
             fs::remove(root_ + "/sys/dev/char/1:3/device/driver");
             fs::create_directory_symlink(root_ + "/drivers/radeon",
                                          root_ + "/sys/dev/char/1:3/device/driver");
         }},
        // A package upgrade renames new files into the folder, which moves its time on.
        {"an updated driver folder",
         [&] {
             // The time is moved on by hand: two real writes could fall within one tick of the
             // file system's clock and leave the time as it was.
             const fs::path dri = root_ + "/lib/dri";
             fs::last_write_time(dri, fs::last_write_time(dri) + std::chrono::seconds(1));
         }},
        {"a driver installed where there was none", [&] { writeFile(root_ + "/not-installed", "x"); }},
        {"another display", [&] { env_["DISPLAY"] = ":99"; }},
        {"Wayland instead of X11", [&] { video_ = "wayland"; }},
        {"software rendering asked of Mesa", [&] { env_["LIBGL_ALWAYS_SOFTWARE"] = "1"; }},
        {"another GPU chosen", [&] { env_["DRI_PRIME"] = "1"; }},
        {"another vendor library", [&] { env_["__GLX_VENDOR_LIBRARY_NAME"] = "nvidia"; }},
    };
    for (const Change& c : changes) {
        // Every change starts from an untouched machine, so none is helped by the one before it.
        // The first round discards what the framework set up, and the framework's own TearDown
        // clears away the last.
        TearDown();
        SetUp();
        // Taken again in each round, after the rebuild, so that the two keys differ by the one
        // change alone.
        const std::string before = key();
        c.make();
        EXPECT_NE(key(), before) << c.what;
    }
}

TEST(RendererPlan, AsksOnlyWhatIsNotKnownForTheDriver) {
    const RendererMemory software{"key", true, "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const RendererMemory hardware{"key", false, "AMD Radeon RX 6800"};
    struct Case {
        bool renderNode;
        std::optional<RendererMemory> memory;
        const char* key;
        RendererPlan plan;
        const char* what;
    };
    // The checks have an order: without a GPU nothing else counts, not even a memory with the
    // right key; then the key must match; only then does the remembered software or hardware
    // decide.
    const Case cases[] = {
        {false, std::nullopt, "", RendererPlan::NoGpu, "no render node: nothing asked"},
        {false, hardware, "key", RendererPlan::NoGpu, "no render node, whatever was remembered"},
        {true, std::nullopt, "key", RendererPlan::Ask, "nothing remembered"},
        {true, software, "key", RendererPlan::RememberedSoftware, "remembered for this driver"},
        {true, hardware, "key", RendererPlan::RememberedHardware, "remembered for this driver"},
        {true, software, "other key", RendererPlan::Ask, "remembered for another driver"},
        {true, hardware, "other key", RendererPlan::Ask, "remembered for another driver"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanRenderer(c.renderNode, c.memory, c.key), c.plan) << c.what;
}

TEST(RendererPlan, AGpuWithoutARenderNodeCountsToo) {
    const std::string dir = tempFolder("akk-gpu");
    GlDriverPlaces places;
    places.renderNodes = dir + "/dri";
    places.gpuDevices = {dir + "/nvidiactl"};
    EXPECT_TRUE(RenderNodes(places.renderNodes).empty()) << "a folder that is not there has none";
    // Neither a render node nor one of the listed device files is there. Either one alone is
    // enough, as the next checks show.
    EXPECT_FALSE(GpuCanBeThere(places, {}));
    EXPECT_TRUE(GpuCanBeThere(places, {"renderD128"}));
    // An empty ordinary file will do, so it is the file's presence that counts and not its kind or
    // content.
    writeFile(dir + "/nvidiactl", "");
    EXPECT_TRUE(GpuCanBeThere(places, {})) << "a driver that draws without a render node";
    fs::remove_all(dir);
}

TEST(RendererPlan, TellsTheRasterizersThatDrawOnTheProcessor) {
    for (const char* software :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer (swrast)"})
        EXPECT_TRUE(RasterizesInSoftware(software)) << software;
    // The first name contains "LLVM" just as llvmpipe's does, so that word alone must not decide.
    // An empty name, remembered when none could be had, does not count as software.
    for (const char* hardware :
         {"AMD Radeon RX 6800 (radeonsi, navi21, LLVM 15.0.6, DRM 3.49)",
          "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""})
        EXPECT_FALSE(RasterizesInSoftware(hardware)) << hardware;
}

} // namespace
} // namespace akk
