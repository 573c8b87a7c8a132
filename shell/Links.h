#pragma once
// The addresses of the three pages behind the options panel's links (privacy
// policy, imprint, home page) are settings: whoever runs the game names them
// in a small file, links.ini, one "name=address" a line:
//
//   datenschutz=https://example.org/datenschutz.html
//   impressum=https://example.org/impressum.html
//   homepage=https://example.org/
//
// Each address is looked up in the data folder's links.ini first, then in the
// one installed with the game (in its share folder), and is otherwise the
// page that ships with the game there. An address is a web address (http,
// https), a file address (file:///…), or the name of a file beside the
// links.ini that names it; anything else is not taken.
#include "view/Services.h"

#include <optional>
#include <string>
#include <string_view>

namespace akk {

inline constexpr const char* kLinksFileName = "links.ini";
// The pages that ship with the game, in its share folder.
inline constexpr const char* kShippedPrivacyPage = "datenschutz.html";
inline constexpr const char* kShippedImprintPage = "impressum.html";
inline constexpr const char* kShippedHomePage = "startseite.html";

// An address as written in a links.ini in `folder`, ready to open; nothing
// when it is none (a value the opener could mistake for an option, a space,
// a scheme other than http, https and file, a file name leading out of the
// folder).
std::optional<std::string> LinkAddress(std::string_view value, const std::string& folder);

// A file's address (file:///…), its path written as a web address is.
std::string FileAddress(const std::string& path);

// The three addresses for the data folder and the game's share folder. With
// no share folder (a web page) the shipped pages are named by their file
// names alone, which a browser finds beside the page. Lines of a links.ini
// that are no setting are named in `log`.
PageAddresses ReadPageAddresses(const std::string& dataDirectory, const std::string& shareDirectory,
                                DebugLog& log);

} // namespace akk
