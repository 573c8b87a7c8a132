#pragma once
// Which renderer the game takes on this machine, remembered from one start to
// the next in a small text file beside the save file, under what identifies
// the machine's OpenGL driver: the copy of the game that asks OpenGL for its
// rasterizer's name (a tenth of a second or more at start-up) then runs only
// when the answer is not known, and again when the driver changes. Plain data
// and files here; the window backend asks and decides (app/Window.cpp).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace akk {

inline constexpr const char* kRendererMemoryFileName = "grafik.ini";

// Where the machine's OpenGL driver is read off: the real places, or a test's.
struct GlDriverPlaces {
    std::string renderNodes = "/dev/dri"; // a GPU the game can draw with has a render node (renderD*) here
    std::string sysfs = "/sys";           // the kernel driver behind each node: dev/char/MAJOR:MINOR/device
    // Devices of GPU drivers that draw without a render node of their own.
    std::vector<std::string> gpuDevices = {"/dev/nvidiactl"};
    // Files and folders that change when a GL driver is installed, removed or updated.
    std::vector<std::string> installed = {"/etc/ld.so.cache",
                                          "/usr/lib/x86_64-linux-gnu/dri",
                                          "/usr/lib/aarch64-linux-gnu/dri",
                                          "/usr/lib/i386-linux-gnu/dri",
                                          "/usr/lib/arm-linux-gnueabihf/dri",
                                          "/usr/lib/dri",
                                          "/usr/lib64/dri",
                                          "/usr/share/glvnd/egl_vendor.d",
                                          "/proc/driver/nvidia/version"};
};

// The render nodes in the folder, by name. Without one no GPU can draw for
// the game: OpenGL then rasterizes on the processor, and the software
// renderer does that better.
std::vector<std::string> RenderNodes(const std::string& folder);

// Whether a GPU can draw for the game: a render node, or a device of a GPU
// driver that needs none.
bool GpuCanBeThere(const GlDriverPlaces& places, const std::vector<std::string>& nodes);

// Looks up an environment variable (std::getenv, or a test's table).
using EnvLookup = std::function<const char*(const char*)>;

// A line that changes when the OpenGL driver the game would get does: the
// render nodes and the kernel drivers and devices behind them, the installed
// driver files, the display (the video driver and its address), and the
// environment variables that steer OpenGL's choice of driver.
std::string GlDriverKey(const GlDriverPlaces& places, const std::vector<std::string>& nodes,
                        std::string_view videoDriver, const EnvLookup& env);

struct RendererMemory {
    std::string driver;    // the key it was learnt under
    bool software = false; // the software renderer is the one to take
    std::string opengl;    // the OpenGL rasterizer's name as learnt; empty when none could be had
    bool operator==(const RendererMemory&) const = default;
};

// "driver=…", "renderer=software|hardware", "opengl=…", one a line. A text
// that lacks one of them, or is not of this form, gives nothing: the game then
// asks again.
std::optional<RendererMemory> ParseRendererMemory(std::string_view text);
std::string FormatRendererMemory(const RendererMemory& memory);

std::string RendererMemoryPath(const std::string& dataDirectory);
std::optional<RendererMemory> LoadRendererMemory(const std::string& dataDirectory);
// Written crash-safe (temporary file renamed over the old one).
bool SaveRendererMemory(const std::string& dataDirectory, const RendererMemory& memory, std::string& error);
// Removes what was remembered, so that the next start asks again.
void ForgetRendererMemory(const std::string& dataDirectory);

// Whether an OpenGL rasterizer draws on the processor (Mesa's llvmpipe,
// softpipe, swrast): then SDL's software renderer does the same work faster
// and with less memory.
bool RasterizesInSoftware(std::string_view glRenderer);

// How this start finds its renderer (when SDL_RENDER_DRIVER does not name one).
enum class RendererPlan {
    NoGpu,              // no render node: the software renderer, nothing asked
    RememberedSoftware, // the software renderer, as remembered for this driver
    RememberedHardware, // a hardware renderer, as remembered; checked when it opens
    Ask,                // nothing known for this driver: the copy of the game asks OpenGL
};
RendererPlan PlanRenderer(bool renderNode, const std::optional<RendererMemory>& memory,
                          std::string_view driverKey);

} // namespace akk
