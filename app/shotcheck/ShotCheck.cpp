// Checks the window's screenshots:
//   akkuwerk-shotcheck busy FILE
//       passes when the picture is not blank: many colours, no colour covering almost all of it
//   akkuwerk-shotcheck differ A B X0 Y0 X1 Y1 MIN [MAX]
//       the share of pixels that differ between A and B inside a rectangle of
//       the 1920 x 1080 canvas (origin bottom-left, y up); passes when it is at
//       least MIN (and at most MAX) percent
//   akkuwerk-shotcheck colour FILE R G B X0 Y0 X1 Y1 MIN [MAX]
//       the share of pixels inside the rectangle within a small distance of
//       the colour (0-255 per channel); passes when it is at least MIN (and at
//       most MAX) percent
// A FILE ending in .xwd is read as xwd wrote it (what the X server shows of a window).
//   akkuwerk-shotcheck layout FILE [--uncovered NAME]...
//       checks a layout list written by the script command "boxes" (see LayoutCheck.h);
//       passes when it finds no fault
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Png.h"
#include "app/shotcheck/LayoutCheck.h"

namespace {

// Reads what xwd wrote of a window (the X server's own pixels): a header of
// big-endian words, the colour map, then the rows as the server holds them.
// Only direct colour of 24 or 32 bits a pixel, which is what Xvfb serves.
bool readXwd(const char* path, akk::png::Image& img, std::string& error) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        error = std::string(path) + " cannot be opened";
        return false;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    auto word = [&](std::size_t i) {
        const std::uint8_t* p = &data[i * 4];
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    };
    if (data.size() < 100 || word(1) != 7) {
        error = std::string(path) + " is not an xwd picture";
        return false;
    }
    const std::uint32_t headerSize = word(0), width = word(4), height = word(5), lsbFirst = word(7) == 0;
    const std::uint32_t bpp = word(11), bytesPerLine = word(12), ncolors = word(19);
    const std::uint32_t masks[3] = {word(14), word(15), word(16)};
    const std::size_t start = std::size_t{headerSize} + std::size_t{ncolors} * 12;
    if ((bpp != 32 && bpp != 24) || width == 0 || height == 0 ||
        data.size() < start + std::size_t{bytesPerLine} * height) {
        error = std::string(path) + ": only whole pictures of 24 or 32 bits a pixel are read";
        return false;
    }
    img.width = static_cast<int>(width);
    img.height = static_cast<int>(height);
    img.rgb.assign(std::size_t{width} * height * 3, 0);
    const std::uint32_t bytes = bpp / 8;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t* p = &data[start + std::size_t{y} * bytesPerLine + std::size_t{x} * bytes];
            std::uint32_t v = 0;
            for (std::uint32_t k = 0; k < bytes; ++k)
                v |= std::uint32_t{p[lsbFirst ? k : bytes - 1 - k]} << (8 * k);
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t m = masks[c];
                const int shift = m ? __builtin_ctz(m) : 0;
                img.rgb[(std::size_t{y} * width + x) * 3 + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((v & m) >> shift);
            }
        }
    return true;
}

bool load(const char* path, akk::png::Image& img) {
    std::string error;
    const std::string name = path;
    const bool xwd = name.size() > 4 && name.compare(name.size() - 4, 4, ".xwd") == 0;
    if (!(xwd ? readXwd(path, img, error) : akk::png::Read(path, img, error))) {
        std::fprintf(stderr, "shotcheck: %s\n", error.c_str());
        return false;
    }
    return true;
}

int busy(const char* path) {
    akk::png::Image img;
    if (!load(path, img))
        return 2;
    std::unordered_map<std::uint32_t, std::size_t> counts;
    const std::size_t n = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = &img.rgb[i * 3];
        // Coarse colours, so soft edges do not count as many colours.
        ++counts[(std::uint32_t{p[0]} >> 3 << 10) | (std::uint32_t{p[1]} >> 3 << 5) |
                 (std::uint32_t{p[2]} >> 3)];
    }
    std::size_t top = 0;
    for (const auto& [c, k] : counts)
        top = std::max(top, k);
    const double share = 100.0 * static_cast<double>(top) / static_cast<double>(n);
    std::printf("%s: %dx%d, %zu colours, commonest colour %.1f%%\n", path, img.width, img.height,
                counts.size(), share);
    return counts.size() >= 24 && share < 90.0 ? 0 : 1;
}

// The canvas rectangle (origin bottom-left, y up) in picture pixels, the
// canvas letterboxed into the picture the way the window draws it.
struct PixelRect {
    int x0, y0, x1, y1;
};
PixelRect toPixels(const akk::png::Image& img, double x0, double y0, double x1, double y1) {
    const double s = std::min(img.width / 1920.0, img.height / 1080.0);
    const double ox = std::floor((img.width - 1920.0 * s) / 2),
                 oy = std::floor((img.height - 1080.0 * s) / 2);
    return {std::clamp(static_cast<int>(ox + x0 * s), 0, img.width),
            std::clamp(static_cast<int>(oy + (1080.0 - y1) * s), 0, img.height),
            std::clamp(static_cast<int>(ox + x1 * s), 0, img.width),
            std::clamp(static_cast<int>(oy + (1080.0 - y0) * s), 0, img.height)};
}

int colour(char** a) {
    akk::png::Image img;
    if (!load(a[0], img))
        return 2;
    const int want[3] = {std::atoi(a[1]), std::atoi(a[2]), std::atoi(a[3])};
    const double x0 = std::atof(a[4]), y0 = std::atof(a[5]), x1 = std::atof(a[6]), y1 = std::atof(a[7]);
    const double minPct = std::atof(a[8]);
    const double maxPct = a[9] ? std::atof(a[9]) : 100.0;
    const PixelRect r = toPixels(img, x0, y0, x1, y1);
    std::size_t total = 0, near = 0;
    for (int py = r.y0; py < r.y1; ++py)
        for (int px = r.x0; px < r.x1; ++px) {
            const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(img.width) +
                                   static_cast<std::size_t>(px)) *
                                  3;
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d = std::max(d, std::abs(int{img.rgb[i + static_cast<std::size_t>(k)]} - want[k]));
            ++total;
            near += d <= 24 ? 1 : 0;
        }
    if (total == 0) {
        std::fprintf(stderr, "shotcheck: the rectangle is empty\n");
        return 2;
    }
    const double pct = 100.0 * static_cast<double>(near) / static_cast<double>(total);
    std::printf("%s in (%g,%g)-(%g,%g): %.1f%% of pixels near (%d,%d,%d) (want %g..%g)\n", a[0], x0, y0, x1,
                y1, pct, want[0], want[1], want[2], minPct, maxPct);
    return pct >= minPct && pct <= maxPct ? 0 : 1;
}

int differ(char** a) {
    akk::png::Image x, y;
    if (!load(a[0], x) || !load(a[1], y))
        return 2;
    if (x.width != y.width || x.height != y.height) {
        std::fprintf(stderr, "shotcheck: the pictures differ in size\n");
        return 2;
    }
    const double x0 = std::atof(a[2]), y0 = std::atof(a[3]), x1 = std::atof(a[4]), y1 = std::atof(a[5]);
    const double minPct = std::atof(a[6]);
    const double maxPct = a[7] ? std::atof(a[7]) : 100.0;
    const PixelRect r = toPixels(x, x0, y0, x1, y1);
    const int px0 = r.x0, px1 = r.x1, py0 = r.y0, py1 = r.y1;
    std::size_t total = 0, changed = 0;
    for (int py = py0; py < py1; ++py)
        for (int px = px0; px < px1; ++px) {
            const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(x.width) +
                                   static_cast<std::size_t>(px)) *
                                  3;
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d = std::max(d, std::abs(int{x.rgb[i + static_cast<std::size_t>(k)]} -
                                         int{y.rgb[i + static_cast<std::size_t>(k)]}));
            ++total;
            changed += d > 12 ? 1 : 0; // the pictures are drawn exactly alike, so small steps count
        }
    if (total == 0) {
        std::fprintf(stderr, "shotcheck: the rectangle is empty\n");
        return 2;
    }
    const double pct = 100.0 * static_cast<double>(changed) / static_cast<double>(total);
    std::printf("%s vs %s in (%g,%g)-(%g,%g): %.1f%% of pixels differ (want %g..%g)\n", a[0], a[1], x0, y0,
                x1, y1, pct, minPct, maxPct);
    return pct >= minPct && pct <= maxPct ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "busy" && argc == 3)
        return busy(argv[2]);
    if (cmd == "differ" && (argc == 9 || argc == 10))
        return differ(argv + 2);
    if (cmd == "colour" && (argc == 11 || argc == 12))
        return colour(argv + 2);
    if (cmd == "layout" && argc >= 3) {
        std::vector<std::string> uncovered;
        for (int i = 3; i + 1 < argc; i += 2)
            if (std::string(argv[i]) == "--uncovered")
                uncovered.push_back(argv[i + 1]);
        const int faults = akk::shotcheck::CheckLayout(argv[2], uncovered);
        if (faults < 0)
            std::fprintf(stderr, "shotcheck: cannot read %s\n", argv[2]);
        return faults == 0 ? 0 : faults < 0 ? 2 : 1;
    }
    std::fprintf(stderr,
                 "usage: akkuwerk-shotcheck busy FILE | differ A B X0 Y0 X1 Y1 MIN [MAX] | colour FILE R G B "
                 "X0 Y0 X1 Y1 MIN [MAX] | layout FILE [--uncovered NAME]...\n");
    return 2;
}
