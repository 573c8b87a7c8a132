/*
 * Boils the machine's OpenGL set-up down to one line of text, stores it beside the renderer choice
 * learnt under it, and compares the stored line with a fresh one at a later start. GpuCanBeThere
 * and GlDriverKey work on the names RenderNodes returns; the key and the loaded memory meet in
 * PlanRenderer, which takes the stored choice only when both keys are equal. So the key must come
 * out the same for an unchanged machine and must survive being written as one line and read back.
 */
#include "shell/RendererMemory.h"

#include "persistence/SaveSystem.h"
#include "shell/SettingsLines.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace akk {

namespace {

// The first line of a small file, trimmed; empty when it cannot be read.
std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    // A file that does not open leaves the line empty, so callers need no check of their own.
    return std::string(TrimSetting(line));
}

// A value as one line of the key: line breaks and the separator would make another.
void append(std::string& key, std::string_view part) {
    // A break left in the key would cut its line in the stored file, and the key read back would
    // differ from the fresh one.
    for (char c : part)
        key += c == '\n' || c == '\r' || c == ';' ? ' ' : c;
    key += ';';
}

} // namespace

std::vector<std::string> RenderNodes(const std::string& folder) {
    std::vector<std::string> nodes;
    std::error_code ec;
    // A missing or unreadable folder sets ec instead of throwing and simply gives no nodes.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("renderD", 0) == 0)
            nodes.push_back(name);
    }
    // A folder lists its entries in no fixed order; unsorted, the same machine could give a
    // different key at each start.
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

bool GpuCanBeThere(const GlDriverPlaces& places, const std::vector<std::string>& nodes) {
    if (!nodes.empty())
        return true;
    for (const std::string& device : places.gpuDevices)
        if (::access(device.c_str(), F_OK) == 0)
            return true;
    return false;
}

std::string GlDriverKey(const GlDriverPlaces& places, const std::vector<std::string>& nodes,
                        std::string_view videoDriver, const EnvLookup& env) {
    // An unset variable adds nothing, while one set to an empty text adds "NAME=", so the two give
    // different keys.
    std::string key;
    append(key, "video=" + std::string(videoDriver));
    for (const char* display : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const char* v = env(display))
            append(key, std::string(display) + "=" + v);
    // Each render node with the kernel driver and the device behind it.
    for (const std::string& node : nodes) {
        std::string part = "node=" + node;
        struct stat st {};
        // Only a character device has the major and minor numbers that lead into sysfs: 226 and
        // 128 give /sys/dev/char/226:128/device. Any other entry adds just its name.
        if (::stat((places.renderNodes + "/" + node).c_str(), &st) == 0 && S_ISCHR(st.st_mode)) {
            const std::string device = places.sysfs + "/dev/char/" + std::to_string(major(st.st_rdev)) + ":" +
                                       std::to_string(minor(st.st_rdev)) + "/device";
            std::error_code ec;
            // The driver entry is a link, and the last part of its target is the kernel driver's
            // name. A field that cannot be read stays empty but keeps its colon, so the others do
            // not shift.
            const auto driver = std::filesystem::read_symlink(device + "/driver", ec);
            for (const std::string& field : {ec ? std::string() : driver.filename().string(),
                                             firstLine(device + "/vendor"), firstLine(device + "/device")}) {
                part += ':';
                part += field;
            }
        }
        append(key, part);
    }
    // The driver files: a new, removed or updated one changes their times.
    for (const std::string& path : places.installed) {
        struct stat st {};
        // A path that is not there adds nothing, so the key changes when it appears or goes.
        if (::stat(path.c_str(), &st) != 0)
            continue;
        // Files in /proc are made up as they are read; their times and sizes do not tell a driver
        // update, so the text itself goes into the key.
        if (path.rfind("/proc/", 0) == 0) {
            append(key, path + "=" + firstLine(path));
            continue;
        }
        append(key, path + "=" + std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_size));
    }
    // What steers Mesa's, the GL vendor library's and SDL's choice of driver.
    for (const char* name :
         {"LIBGL_ALWAYS_SOFTWARE", "LIBGL_ALWAYS_INDIRECT", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
          "LIBGL_DRIVERS_PATH", "DRI_PRIME", "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_FILENAMES",
          "__NV_PRIME_RENDER_OFFLOAD", "LD_LIBRARY_PATH", "LD_PRELOAD", "SDL_VIDEODRIVER",
          "SDL_VIDEO_X11_FORCE_EGL", "SDL_OPENGL_LIBRARY"})
        if (const char* v = env(name))
            append(key, std::string(name) + "=" + v);
    // Drops the separator after the last part: "video=x11;DISPLAY=:0;" becomes
    // "video=x11;DISPLAY=:0".
    if (!key.empty())
        key.pop_back();
    return key;
}

std::optional<RendererMemory> ParseRendererMemory(std::string_view text) {
    std::map<std::string, std::string, std::less<>> values;
    for (const SettingLine& line : SettingLines(text)) {
        if (!line.value)
            return std::nullopt;
        // Of two lines with the same name the later one counts, and unknown names are ignored.
        values[std::string(line.name)] = std::string(*line.value);
    }
    const auto driver = values.find("driver"), renderer = values.find("renderer"),
               opengl = values.find("opengl");
    // The OpenGL name may be empty but its line must be there; an empty key is refused.
    if (driver == values.end() || renderer == values.end() || opengl == values.end() ||
        driver->second.empty() || (renderer->second != "software" && renderer->second != "hardware"))
        return std::nullopt;
    return RendererMemory{driver->second, renderer->second == "software", opengl->second};
}

// The key is written as it is, so it must already be a single line, as GlDriverKey makes it.
std::string FormatRendererMemory(const RendererMemory& m) {
    std::string opengl;
    for (char c : m.opengl)
        opengl += c == '\n' || c == '\r' ? ' ' : c;
    return "driver=" + m.driver + "\nrenderer=" + (m.software ? "software" : "hardware") +
           "\nopengl=" + opengl + "\n";
}

std::string RendererMemoryPath(const std::string& dataDirectory) {
    return dataDirectory + "/" + kRendererMemoryFileName;
}

std::optional<RendererMemory> LoadRendererMemory(const std::string& dataDirectory) {
    std::ifstream in(RendererMemoryPath(dataDirectory), std::ios::binary);
    if (!in)
        return std::nullopt;
    // A few lines; anything much longer is not ours.
    std::string text(16384, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // The end is only noticed when more was asked for than the file holds: 16383 bytes pass, 16384
    // do not.
    if (!in.eof())
        return std::nullopt;
    return ParseRendererMemory(text);
}

bool SaveRendererMemory(const std::string& dataDirectory, const RendererMemory& memory, std::string& error) {
    const std::string text = FormatRendererMemory(memory);
    return SaveSystem::WriteFileAtomically(RendererMemoryPath(dataDirectory),
                                           std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

// The result is not looked at: with no file there is nothing to forget.
void ForgetRendererMemory(const std::string& dataDirectory) {
    ::unlink(RendererMemoryPath(dataDirectory).c_str());
}

bool RasterizesInSoftware(std::string_view glRenderer) {
    // Looks anywhere in the text, since the rasterizer's name usually comes with details after it.
    // Case counts.
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(name) != std::string_view::npos)
            return true;
    return false;
}

RendererPlan PlanRenderer(bool renderNode, const std::optional<RendererMemory>& memory,
                          std::string_view driverKey) {
    // Asked before the memory, so a choice remembered from a time with a GPU does not count once
    // it is gone.
    if (!renderNode)
        return RendererPlan::NoGpu;
    if (!memory || memory->driver != driverKey)
        return RendererPlan::Ask;
    return memory->software ? RendererPlan::RememberedSoftware : RendererPlan::RememberedHardware;
}

} // namespace akk
