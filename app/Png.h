#pragma once
// Screenshots as PNG files (8-bit RGB), through SDL_image.
#include <cstdint>
#include <string>
#include <vector>

namespace akk::png {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // rows top to bottom, 3 bytes a pixel
};

// Writes tightly packed RGB rows (top to bottom); false with a reason on failure.
bool Write(const std::string& path, const Image& image, std::string& error);
// Reads a PNG into RGB rows; alpha is dropped.
bool Read(const std::string& path, Image& image, std::string& error);

} // namespace akk::png
