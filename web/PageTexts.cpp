// Writes the web page: the template web/index.html with the German texts it
// shows before (or without) the game put in from core/GameTexts.h, so that
// every text the player reads stays in that one file.
//   page-texts TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/GameTexts.h"

namespace {

// A JavaScript string literal of UTF-8 text.
std::string jsString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '<':
            out += "\\u003c"; // never closes the page's script element
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: page-texts TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream page;
    page << in.rdbuf();
    if (!in) {
        std::cerr << "page-texts: cannot read " << argv[1] << "\n";
        return 1;
    }
    using namespace akk::texts;
    const std::pair<const char*, std::string_view> texts[] = {
        {"loading", kWebLoading},
        {"starting", kWebStarting},
        {"fullscreen", kWebFullscreen},
        {"leaveFullscreen", kWebLeaveFullscreen},
        {"noWebAssembly", kWebNoWebAssembly},
        {"storageBlocked", kWebStorageBlocked},
        {"loadFailed", kWebLoadFailed},
        {"crashed", kWebCrashed},
        {"alreadyRunningTitle", kAlreadyRunningTitle},
        {"alreadyRunning", kAlreadyRunning},
    };
    std::string object = "{";
    for (const auto& [name, text] : texts)
        object += std::string("\n    ") + name + ": " + jsString(text) + ",";
    object += "\n  }";
    std::string out = page.str();
    const std::string mark = "@AKK_PAGE_TEXTS@";
    const auto at = out.find(mark);
    if (at == std::string::npos) {
        std::cerr << "page-texts: " << argv[1] << " has no " << mark << "\n";
        return 1;
    }
    out.replace(at, mark.size(), object);
    std::ofstream file(argv[2], std::ios::binary);
    file << out;
    if (!file) {
        std::cerr << "page-texts: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
