/*
 * Chooses the addresses of three pages from settings files and built-in defaults. Each links.ini
 * is read into an array indexed by page, and its values pass through LinkAddress, which accepts
 * web and file addresses and turns a relative file name into a file address. ReadPageAddresses
 * then picks page by page, the data folder before the installed one and the shipped page last.
 */
#include "shell/Links.h"

#include "shell/SettingsLines.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace akk {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// A folder named from where the game was started, named from the root.
std::string absolute(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(folder, ec);
    // An empty folder stays empty, which readFile and LinkAddress take as no folder at all.
    return folder.empty() || ec ? folder : full.lexically_normal().string();
}

// A settings file is a few lines; anything much longer is not one.
constexpr std::size_t kMaxFileBytes = 16 * 1024;
constexpr std::size_t kMaxAddressBytes = 2000;

// The settings of one links.ini, by the index of their page; what is not given stays empty.
std::array<std::string, 3> readFile(const std::string& folder, DebugLog& log) {
    // This order has to match the shipped pages and the returned PageAddresses, which use the same
    // index.
    static constexpr std::array<std::string_view, 3> kNames = {"datenschutz", "impressum", "homepage"};
    std::array<std::string, 3> found;
    if (folder.empty())
        return found;
    const std::string path = folder + "/" + kLinksFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return found;
    std::string text(kMaxFileBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // The end is reached when the file is shorter than the buffer. A file of exactly 16384 bytes
    // fills it without reaching the end and is turned away as well.
    if (!in.eof()) {
        log.Log(path + " is too long for a settings file; not read");
        return found;
    }
    for (const SettingLine& line : SettingLines(text)) {
        std::size_t index = 0;
        // An unknown name leaves index at 3, so address stays empty and the line is logged.
        while (index < kNames.size() && kNames[index] != line.name)
            ++index;
        std::optional<std::string> address;
        if (line.value && index < kNames.size())
            address = LinkAddress(*line.value, folder);
        if (!address) {
            log.Log(path + ":" + std::to_string(line.number) + " is no page address; left out");
            continue;
        }
        // When a name is repeated, the last valid line wins; an invalid one leaves the earlier
        // address in place.
        found[index] = std::move(*address);
    }
    return found;
}

} // namespace

std::string FileAddress(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (const char ch : path) {
        // Unsigned, so that the shift below gives an index from 0 to 15. A space, 0x20, becomes
        // %20, and the two UTF-8 bytes of "ü" become %C3%BC.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> LinkAddress(std::string_view value, const std::string& folder) {
    if (value.empty() || value.size() > kMaxAddressBytes)
        return std::nullopt;
    for (const char ch : value) {
        // As a signed char, the bytes of an umlaut would be negative and be refused as control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F)
            return std::nullopt; // spaces and control characters: no address, and no way to quote one
    }
    // The scheme has to be in lower case, and a scheme with nothing after it is refused.
    for (std::string_view scheme : {"https://", "http://"})
        if (startsWith(value, scheme))
            return value.size() > scheme.size() ? std::optional<std::string>(value) : std::nullopt;
    if (startsWith(value, "file:///"))
        return std::string(value);
    // A file beside the settings file: a plain name, or a path below its folder.
    if (value.front() == '/' || value.front() == '-' || value.find(':') != std::string_view::npos ||
        value.find("..") != std::string_view::npos || folder.empty())
        return std::nullopt;
    if (folder.front() != '/')
        return std::nullopt;
    return FileAddress(folder + "/" + std::string(value));
}

PageAddresses ReadPageAddresses(const std::string& dataDirectory, const std::string& shareDirectory,
                                DebugLog& log) {
    const std::array<std::string, 3> own = readFile(absolute(dataDirectory), log);
    const std::array<std::string, 3> installed = readFile(absolute(shareDirectory), log);
    const std::array<const char*, 3> shipped = {kShippedPrivacyPage, kShippedImprintPage, kShippedHomePage};
    std::array<std::string, 3> chosen;
    // Each page is chosen by itself, so a file that sets one page leaves the other two to the next
    // source.
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (!own[i].empty())
            chosen[i] = own[i];
        else if (!installed[i].empty())
            chosen[i] = installed[i];
        else if (!shareDirectory.empty())
            chosen[i] = FileAddress(absolute(shareDirectory) + "/" + shipped[i]);
        else
            chosen[i] = shipped[i]; // beside the page the game runs in
    }
    return {chosen[0], chosen[1], chosen[2]};
}

} // namespace akk
