/*
 * Finds the data folder from the environment and creates it level by level. A failed level is
 * turned into a message for the player that names the folder, the reason and a remedy.
 * PlatformDataFolder may return an empty path, which MakeDataFolder answers with a message of its
 * own.
 */
#include "shell/DataFolder.h"

#include "core/ErrorName.h"
#include "core/GameTexts.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace akk {

namespace {

std::string quotedIn(const std::string_view (&text)[2], const std::string& inside) {
    return std::string(text[0]) + inside + std::string(text[1]);
}

// "/a/b" gives "/a", "/a" gives "/", and a bare name gives ".", the current folder.
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path as the player finds it from anywhere.
std::string absolute(const std::string& path) {
    // The path must not be empty, as front() needs a character; MakeDataFolder turns an empty one
    // away first.
    if (path.front() == '/')
        return path;
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

// Why `folder` (the data folder or one above it) could not be made, and what to do.
std::string problem(const std::string& given, const std::string& givenFolder, int error) {
    const std::string dir = absolute(given), folder = absolute(givenFolder);
    std::string why, todo;
    switch (error) {
    case EEXIST:
    case ENOTDIR:
        why = quotedIn(texts::kDataFolderFileInTheWay, folder);
        todo = texts::kDataFolderMoveTheFile;
        break;
    case EACCES:
    case EPERM:
        // Names the parent, since creating a folder needs write permission in the one above it.
        why = quotedIn(texts::kDataFolderNoPermission, parentOf(folder));
        todo = texts::kDataFolderTakeAnother;
        break;
    case EROFS:
        why = texts::kDataFolderReadOnly;
        todo = texts::kDataFolderTakeAnother;
        break;
    case ENOSPC:
    case EDQUOT:
        why = texts::kDataFolderDiskFull;
        todo = texts::kDataFolderMakeRoom;
        break;
    default:
        why = quotedIn(texts::kDataFolderOtherError, ErrorName(error));
        todo = texts::kDataFolderTakeAnother;
        break;
    }
    return quotedIn(texts::kDataFolderCannotBeMade, dir) + why + "\n\n" + todo;
}

} // namespace

std::string PlatformDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, and HOME is tried instead.
    if (data && *data == '/')
        return std::string(data) + "/Akkuwerk/Akkuwerk";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/share/Akkuwerk/Akkuwerk";
    return {};
}

std::optional<std::string> MakeDataFolder(const std::string& dir) {
    if (dir.empty())
        return std::string(texts::kDataFolderUnknown);
    // Folder by folder from the top, so that the message names the one that failed.
    for (std::size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        // The search starts at 1, so the root is not tried by itself. "/a/b" gives "/a" and then,
        // with end at npos, the whole path.
        const std::string folder = dir.substr(0, end);
        if (!folder.empty() && ::mkdir(folder.c_str(), 0755) != 0) {
            // Saved at once, because stat may overwrite errno. A failed mkdir is normal for a
            // level that exists, whatever the error says, so stat decides: a folder or a link to
            // one lets the loop go on.
            const int error = errno;
            struct stat st;
            const bool there = ::stat(folder.c_str(), &st) == 0;
            if (!there || !S_ISDIR(st.st_mode))
                return problem(dir, folder, there ? ENOTDIR : error);
        }
        if (end == std::string::npos)
            return std::nullopt;
    }
}

} // namespace akk
