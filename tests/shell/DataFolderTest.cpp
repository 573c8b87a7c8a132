// The data folder is made where it is missing; where it cannot be, the
// player reads which folder, why and what to do.
#include "shell/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace akk {
namespace {

// Checks how the data folder is made and where the platform puts it. MakeDataFolder answers
// nullopt when the folder is there afterwards, and otherwise the German text for the player, which
// the tests compare word for word; this constant is the middle part those texts share. Each test
// works in a temporary folder of its own. Current directory and environment belong to the whole
// process, so the tests that change them put them back.
const std::string kCannot = "“, in dem Akkuwerk den Spielstand aufbewahrt, lässt sich nicht anlegen. ";

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = (std::filesystem::temp_directory_path() / "akk-folder-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir_.data()), nullptr);
    }
    // Deleting what lies in a folder needs write permission on it, and one test leaves the folder
    // at 0555; the mode is therefore restored before the removal.
    void TearDown() override {
        ::chmod(dir_.c_str(), 0755);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
};

TEST_F(DataFolderTest, AMissingFolderIsMadeWithTheFoldersAboveIt) {
    std::filesystem::create_directory(dir_ + "/there");
    std::filesystem::create_directory_symlink(dir_ + "/there", dir_ + "/link");
    // In turn: three levels missing at once, a folder already there, a link to a folder, and a
    // doubled slash before a missing last part.
    for (const std::string& folder : {dir_ + "/a/b/c", dir_ + "/there", dir_ + "/link", dir_ + "/there//d"}) {
        EXPECT_EQ(MakeDataFolder(folder), std::nullopt) << folder;
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    }
}

TEST_F(DataFolderTest, AFileInTheWayIsNamedWithWhatToDo) {
    std::ofstream(dir_ + "/file") << "x";
    const std::string todo =
        "\n\nBenennen Sie die Datei um oder verschieben Sie sie, und starten Sie Akkuwerk dann noch einmal.";
    EXPECT_EQ(MakeDataFolder(dir_ + "/file"), "Der Datenordner „" + dir_ + "/file" + kCannot + "„" + dir_ +
                                                  "/file“ ist eine Datei, kein Ordner." + todo);
    // The file stands two levels above the folder asked for, so the text names both: the whole
    // path wanted and the part of it that is a file.
    EXPECT_EQ(MakeDataFolder(dir_ + "/file/Akkuwerk/Akkuwerk"),
              "Der Datenordner „" + dir_ + "/file/Akkuwerk/Akkuwerk" + kCannot + "„" + dir_ +
                  "/file“ ist eine Datei, kein Ordner." + todo);
    // A folder given from where the game was started is named in full.
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    // The answer is kept and compared only after the old directory is back, so a failed
    // expectation cannot leave later tests running in a folder that TearDown deletes.
    const std::optional<std::string> relative = MakeDataFolder("file");
    std::filesystem::current_path(here);
    EXPECT_EQ(relative, MakeDataFolder(dir_ + "/file"));
}

// Root writes everywhere, so the folder is made in a child process that gives root up first.
TEST_F(DataFolderTest, AFolderWithoutWritePermissionIsNamed) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group any more. Status 77 tells the parent that root could not be given up.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(77);
        // Success is sent as "made", so a folder made against expectation shows up as a wrong text
        // in the parent.
        const std::string text = MakeDataFolder(dir_ + "/Akkuwerk").value_or("made");
        (void)!::write(out[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string text;
    char buf[512];
    // read returns 0 only when no write end is open any more: the parent has closed its own above,
    // the child's goes when it exits. Reading before waitpid also keeps the child from blocking on
    // a full pipe.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(text,
              "Der Datenordner „" + dir_ + "/Akkuwerk" + kCannot +
                  "Sie haben keine Schreibberechtigung für den Ordner „" + dir_ +
                  "“.\n\nGeben Sie sich dort Schreibrechte, oder starten Sie Akkuwerk mit --data-dir und "
                  "einem Ordner, in dem Sie schreiben dürfen.");
}

TEST_F(DataFolderTest, ThePlatformsFolderFollowsTheDesktopsSettings) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/Akkuwerk/Akkuwerk"},
        {nullptr, "/home/p", "/home/p/.local/share/Akkuwerk/Akkuwerk"},
        {"relative", "/home/p", "/home/p/.local/share/Akkuwerk/Akkuwerk"}, // a relative one counts as unset
        {nullptr, nullptr, ""},
    };
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Copies, because setenv and unsetenv may invalidate what getenv returned; afterwards the two
    // pointers only tell whether a variable was set at all.
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    for (const Case& c : cases) {
        c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        EXPECT_EQ(PlatformDataFolder(), c.expected)
            << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
    xdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    home ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
    // An empty path is what PlatformDataFolder gives when neither variable is set, as in the last
    // case above.
    EXPECT_NE(MakeDataFolder(""), std::nullopt) << "no folder known is told too";
}

} // namespace
} // namespace akk
