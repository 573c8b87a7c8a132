// The player is told when the save cannot be opened or written: a save
// without read permission is left alone and no new game starts over it; a
// full disk or a read-only folder is reported once, leaves no file behind,
// and the game says so once saving works again. The failures come from a
// disk double, so the tests need no privileges (and root, which ignores file
// permissions, sees the same failures).
#include "scene/Scenes.h"
#include "support/FactoryFixture.h"
#include "support/Visible.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits.h>
#include <set>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace akk::testing {
namespace {

// Fails the calls it is told to fail, with the errno a real disk gives.
class FailingDisk : public SaveDisk {
public:
    int readError = 0;   // opening a file for reading
    int createError = 0; // creating the temporary file
    int writeError = 0;  // writing into it

    int open(const char* path, int flags, mode_t mode) override {
        const int error = (flags & O_CREAT) ? createError : readError;
        if (error) {
            errno = error;
            return -1;
        }
        return SaveDisk::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (writeError) {
            errno = writeError;
            return -1;
        }
        return SaveDisk::write(fd, data, size);
    }
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string realPath(const std::string& path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : path;
}

// What follows the reason when the save is out of reach.
const std::string kHint =
    "\n\nSolange das so ist, wird nichts gespeichert. Tippen Sie auf „Erneut versuchen“, "
    "sobald die Ursache behoben ist.";

class SaveFailure : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        SaveSystem::UseDisk(&disk);
    }
    void TearDown() override {
        SaveSystem::WaitForWrites();
        SaveSystem::UseDisk(nullptr);
        SaveSystem::TakeWriteNotice();
        FactoryFixture::TearDown();
    }
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            names.insert(e.path().filename().string());
        return names;
    }
    // Frames with the writer caught up after each, so its news reach the next frame.
    void play(float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) {
            world.Frame(0.5f);
            SaveSystem::WaitForWrites();
        }
        world.Frame(0.0f);
    }
    // A finger on the middle of a button; fails when something else lies on top there.
    void TapOn(const Node& n) {
        world.ApplyLayout();
        const World::Box b = world.WorldRect(n);
        const Vec2 p{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
        const Node* hit = world.HitTest(p);
        while (hit && hit != &n)
            hit = hit->parent();
        ASSERT_EQ(hit, &n) << n.name << " is covered";
        world.Tap(p);
        world.Frame(0.0f); // a scene asked for is built at the end of this frame
        world.Frame(0.0f); // and started in this one
    }
    FaktoryManager& controller() const { return *world.FindObjectOfType<FaktoryManager>(); }
    FailingDisk disk;
};

TEST_F(SaveFailure, ASaveWithoutReadPermissionIsLeftAloneAndNoNewGameStarts) {
    const std::string saved = readAll(std::string(AKK_VECTORS_DIR) + "/sample.acc");
    std::ofstream(savePath(), std::ios::binary) << saved;
    disk.readError = EACCES;

    FaktoryManager& m = StartNewGame();
    play(3.0f);

    EXPECT_TRUE(m._ErrorPanel->shown());
    EXPECT_EQ(m._ErrorPanelText->text,
              "Der Spielstand kann nicht geöffnet werden: keine Leseberechtigung für „" +
                  realPath(savePath()) + "“." + kHint);
    EXPECT_EQ(readAll(savePath()), saved) << "the save is untouched";
    EXPECT_EQ(files(), std::set<std::string>{"player.acc"}) << "nothing renamed, nothing written beside it";
    EXPECT_EQ(saver().saveCount(), 0);
    // No new game began: no welcome notice, no event catalogue.
    EXPECT_FALSE(m._NotifyPanel->shown());
    EXPECT_EQ(record().EreignissePerLevel->Count(), 0);
}

TEST_F(SaveFailure, ASaveOutOfReachLeavesOnlyTryingAgainWhichLoadsItOnceItCanBeRead) {
    const std::string saved = readAll(std::string(AKK_VECTORS_DIR) + "/sample.acc");
    std::ofstream(savePath(), std::ios::binary) << saved;
    disk.readError = EACCES;
    RegisterGameScenes(world);
    StartNewGame();
    play(1.0f);

    // The message stays: no OK, Esc and other messages leave it as it is.
    FaktoryManager& first = controller();
    ASSERT_TRUE(SeenByPlayer(first._ErrorRetryButton));
    EXPECT_FALSE(SeenByPlayer(first._ErrorOkButton));
    const std::string reason = first._ErrorPanelText->text;
    EXPECT_TRUE(first.CloseTopPanel());
    first.ActivateErrorPanel("Ein anderer Hinweis");
    EXPECT_TRUE(first._ErrorPanel->shown());
    EXPECT_EQ(first._ErrorPanelText->text, reason);

    // Still unreadable: the hall is built again and says the same. A new hall
    // is told by its object, whose handle is never reused (its controller may
    // well take the freed place of the old one in memory).
    const GameObject firstHall = first.gameObject();
    TapOn(*first._ErrorRetryButton);
    FaktoryManager& second = controller();
    ASSERT_NE(second.gameObject(), firstHall);
    EXPECT_TRUE(SeenByPlayer(second._ErrorRetryButton));
    EXPECT_EQ(second._ErrorPanelText->text, reason);
    play(1.0f);
    EXPECT_EQ(readAll(savePath()), saved);

    // Readable now: the saved game comes back and is saved again.
    disk.readError = 0;
    TapOn(*second._ErrorRetryButton);
    FaktoryManager& third = controller();
    EXPECT_FALSE(third._ErrorPanel->shown());
    const PlayerInfoPtr fromFile = SaveSystem::LoadPlayer(dataDir);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(third._CurrentMoneyAmount, fromFile->currentMoneyAmount);
    third.ChangeCurrentMoney(1);
    play(2.0f);
    EXPECT_GT(saver().saveCount(), 0);
    EXPECT_EQ(SaveSystem::LoadPlayer(dataDir)->currentMoneyAmount, fromFile->currentMoneyAmount + 1);
}

TEST_F(SaveFailure, ADamagedSaveThatCannotBePutAsideIsLeftAloneToo) {
    std::ofstream(savePath(), std::ios::binary) << "not a save";
    // Renaming fails as in a read-only folder.
    struct NoRename : FailingDisk {
        int rename(const char*, const char*) override {
            errno = EROFS;
            return -1;
        }
    } noRename;
    SaveSystem::UseDisk(&noRename);

    FaktoryManager& m = StartNewGame();
    play(2.0f);

    EXPECT_TRUE(m._ErrorPanel->shown());
    EXPECT_EQ(m._ErrorPanelText->text, "Der gespeicherte Spielstand „" + realPath(savePath()) +
                                           "“ konnte nicht gelesen und nicht beiseitegelegt werden. Er "
                                           "bleibt unverändert; es wird nichts gespeichert." +
                                           kHint);
    EXPECT_EQ(readAll(savePath()), "not a save");
    EXPECT_EQ(files(), std::set<std::string>{"player.acc"});
}

struct WriteFailure {
    const char* what;
    int createError;
    int writeError;
    std::string reason; // after "Der Spielstand konnte nicht gespeichert werden: "; @ is the folder
};

void PrintTo(const WriteFailure& c, std::ostream* os) {
    *os << c.what;
}

class WriteFailures : public SaveFailure, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(WriteFailures, AreToldOnceLeaveNothingAndTheNextGoodSaveIsToldToo) {
    const WriteFailure& c = GetParam();
    disk.createError = c.createError;
    disk.writeError = c.writeError;
    std::string reason = c.reason;
    if (const auto at = reason.find('@'); at != std::string::npos)
        reason.replace(at, 1, realPath(dataDir));

    ::testing::internal::CaptureStderr();
    FaktoryManager& m = StartNewGame(); // the new game's first save fails
    play(0.5f);
    EXPECT_TRUE(m._ErrorPanel->shown());
    EXPECT_EQ(m._ErrorPanelText->text,
              "Der Spielstand „" + realPath(savePath()) + "“ konnte nicht gespeichert werden: " + reason);

    // Dismissed, it does not come back while the autosaves go on failing.
    m.DisableErrorPanel();
    const int before = saver().saveCount();
    play(3.0f);
    EXPECT_GE(saver().saveCount(), before + 3) << "saving is tried on its schedule";
    EXPECT_FALSE(m._ErrorPanel->shown());
    EXPECT_EQ(files(), std::set<std::string>{}) << "no temporary file left";
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("could not be saved"), std::string::npos) << log;

    // Space (or write access) comes back: the next autosave succeeds, and the player hears of it once.
    disk.createError = disk.writeError = 0;
    play(1.0f);
    EXPECT_TRUE(m._ErrorPanel->shown());
    EXPECT_EQ(m._ErrorPanelText->text, "Der Spielstand wird wieder gespeichert.");
    m.DisableErrorPanel();
    play(2.0f);
    EXPECT_FALSE(m._ErrorPanel->shown());
    EXPECT_EQ(files(), std::set<std::string>{"player.acc"});
    const PlayerInfoPtr back = SaveSystem::LoadPlayer(dataDir);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentMoneyAmount, record().currentMoneyAmount);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, WriteFailures,
    ::testing::Values(
        WriteFailure{"FullDisk", 0, ENOSPC, "Der Datenträger ist voll."},
        WriteFailure{"ReadOnlyFileSystem", EROFS, 0, "Der Ordner „@“ ist schreibgeschützt."},
        WriteFailure{"FolderWithoutWritePermission", EACCES, 0, "Der Ordner „@“ ist schreibgeschützt."},
        WriteFailure{"QuotaUsedUp", 0, EDQUOT, "Der zugeteilte Speicherplatz ist aufgebraucht."},
        WriteFailure{"TooManyOpenFiles", EMFILE, 0, "Das System hat zu viele Dateien geöffnet."},
        WriteFailure{"AnyOtherReason", EBUSY, 0, "Das System meldet den Fehler EBUSY."}),
    [](const auto& info) { return std::string(info.param.what); });

// Whatever stands under the writer's temporary name, left by a save that was
// cut off or put there by anything else, never stops the game from saving,
// and nothing of anyone's is lost on the way.
struct InTheWay {
    const char* what;
    void (*make)(const std::string& tmp, const std::string& elsewhere);
    bool stays; // true: it is left as it was (it holds something)
};

void PrintTo(const InTheWay& c, std::ostream* os) {
    *os << c.what;
}

class TemporaryNameTaken : public SaveFailure, public ::testing::WithParamInterface<InTheWay> {};

TEST_P(TemporaryNameTaken, SavingGoesOnAndLeavesOnlyWhatHoldsSomething) {
    const InTheWay& c = GetParam();
    const std::string tmp = savePath() + ".tmp";
    const std::string elsewhere = dataDir + "-elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::ofstream(elsewhere + "/notes.txt") << "kept";
    c.make(tmp, elsewhere);

    FaktoryManager& m = StartNewGame();
    m.ChangeCurrentMoney(123);
    play(2.0f);

    EXPECT_FALSE(m._ErrorPanel->shown()) << m._ErrorPanelText->text;
    const PlayerInfoPtr back = SaveSystem::LoadPlayer(dataDir);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentMoneyAmount, record().currentMoneyAmount);
    const std::set<std::string> left =
        c.stays ? std::set<std::string>{"player.acc", "player.acc.tmp"} : std::set<std::string>{"player.acc"};
    EXPECT_EQ(files(), left);
    if (c.stays) {
        EXPECT_EQ(readAll(tmp + "/inside.txt"), "something");
    }
    EXPECT_EQ(readAll(elsewhere + "/notes.txt"), "kept") << "nothing written through a link";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere), {}), 1);
    std::filesystem::remove_all(elsewhere);
}

INSTANTIATE_TEST_SUITE_P(
    Things, TemporaryNameTaken,
    ::testing::Values(
        InTheWay{"EmptyFolder",
                 [](const std::string& tmp, const std::string&) { ::mkdir(tmp.c_str(), 0755); }, false},
        InTheWay{"FolderHoldingAFile",
                 [](const std::string& tmp, const std::string&) {
                     ::mkdir(tmp.c_str(), 0755);
                     std::ofstream(tmp + "/inside.txt") << "something";
                 },
                 true},
        InTheWay{"HalfWrittenFile",
                 [](const std::string& tmp, const std::string&) { std::ofstream(tmp) << "half a save"; },
                 false},
        InTheWay{"FileWithoutWritePermission",
                 [](const std::string& tmp, const std::string&) {
                     std::ofstream(tmp) << "x";
                     ::chmod(tmp.c_str(), 0);
                 },
                 false},
        InTheWay{"LinkToAnotherFile",
                 [](const std::string& tmp, const std::string& elsewhere) {
                     ASSERT_EQ(::symlink((elsewhere + "/notes.txt").c_str(), tmp.c_str()), 0);
                 },
                 false},
        InTheWay{"NamedPipe", [](const std::string& tmp, const std::string&) { ::mkfifo(tmp.c_str(), 0644); },
                 false}),
    [](const auto& info) { return std::string(info.param.what); });

// A save that is a symbolic link (into a synced folder, say) is written
// through: the file it points to gets the new game, the link stays a link,
// and no temporary file is left in either folder.
struct LinkedSave {
    const char* what;
    const char* link; // what player.acc points to, relative to the data folder or absolute (@)
    const char* hop;  // a second link in the synced folder the first points to, or null
};

void PrintTo(const LinkedSave& c, std::ostream* os) {
    *os << c.what;
}

class SaveThroughALink : public SaveFailure, public ::testing::WithParamInterface<LinkedSave> {};

TEST_P(SaveThroughALink, ReplacesTheFileItPointsToAndStaysALink) {
    const LinkedSave& c = GetParam();
    const std::string synced = dataDir + "/synced";
    std::filesystem::create_directory(synced);
    const std::string target = synced + "/player.acc";
    const std::string saved = readAll(std::string(AKK_VECTORS_DIR) + "/sample.acc");
    std::ofstream(target, std::ios::binary) << saved;
    if (c.hop) {
        ASSERT_EQ(::symlink("player.acc", (synced + "/" + c.hop).c_str()), 0);
    }
    std::string link = c.link;
    if (link.front() == '@')
        link = synced + link.substr(1);
    ASSERT_EQ(::symlink(link.c_str(), savePath().c_str()), 0);

    FaktoryManager& m = StartNewGame();
    const std::int32_t before = m._CurrentMoneyAmount;
    ASSERT_FALSE(m._NotifyPanel->shown()) << "the linked save is the game that goes on";
    EXPECT_EQ(before, SaveSystem::LoadPlayer(synced)->currentMoneyAmount);
    m.ChangeCurrentMoney(7);
    play(2.0f);

    EXPECT_FALSE(m._ErrorPanel->shown()) << m._ErrorPanelText->text;
    EXPECT_TRUE(std::filesystem::is_symlink(savePath()));
    EXPECT_EQ(std::filesystem::read_symlink(savePath()).string(), link);
    const PlayerInfoPtr inTarget = SaveSystem::LoadPlayer(synced);
    ASSERT_NE(inTarget, nullptr);
    EXPECT_EQ(inTarget->currentMoneyAmount, before + 7);
    EXPECT_EQ(files(), (std::set<std::string>{"player.acc", "synced"}));
    std::set<std::string> inSynced;
    for (const auto& e : std::filesystem::directory_iterator(synced))
        inSynced.insert(e.path().filename().string());
    const std::set<std::string> expected =
        c.hop ? std::set<std::string>{"player.acc", c.hop} : std::set<std::string>{"player.acc"};
    EXPECT_EQ(inSynced, expected);
}

INSTANTIATE_TEST_SUITE_P(Links, SaveThroughALink,
                         ::testing::Values(LinkedSave{"Absolute", "@/player.acc", nullptr},
                                           LinkedSave{"Relative", "synced/player.acc", nullptr},
                                           LinkedSave{"ToALinkBesideTheTarget", "synced/current.acc",
                                                      "current.acc"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A link to a file that is not there (a synced folder not yet in place) may
// stand for a game that is still to come: no new game is saved through it,
// and once its file is there, trying again plays that game.
TEST_F(SaveFailure, ALinkToNoFileIsLeftAloneUntilItsFileIsThere) {
    const std::string synced = dataDir + "/synced";
    std::filesystem::create_directory(synced);
    ASSERT_EQ(::symlink("synced/player.acc", savePath().c_str()), 0);
    RegisterGameScenes(world);
    FaktoryManager& first = StartNewGame();
    play(2.0f);
    EXPECT_TRUE(SeenByPlayer(first._ErrorRetryButton));
    EXPECT_TRUE(std::filesystem::is_empty(synced));
    EXPECT_TRUE(std::filesystem::is_symlink(savePath()));

    std::filesystem::copy_file(std::string(AKK_VECTORS_DIR) + "/sample.acc", synced + "/player.acc");
    TapOn(*first._ErrorRetryButton);
    FaktoryManager& second = controller();
    EXPECT_FALSE(second._ErrorPanel->shown());
    EXPECT_EQ(second._CurrentMoneyAmount, SaveSystem::LoadPlayer(synced)->currentMoneyAmount);
    EXPECT_TRUE(std::filesystem::is_symlink(savePath()));
}

// A folder put where the save goes during play is told with the save's path,
// kept as it is, and saving comes back once it is gone.
TEST_F(SaveFailure, AFolderInPlaceOfTheSaveIsToldWithItsPathAndSavingComesBack) {
    FaktoryManager& m = StartNewGame();
    play(1.0f);
    std::filesystem::remove(savePath());
    std::filesystem::create_directory(savePath());
    std::ofstream(savePath() + "/photo.jpg") << "someone's";
    m.DisableErrorPanel();
    ::testing::internal::CaptureStderr();
    m.ChangeCurrentMoney(5);
    play(1.0f);
    ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(m._ErrorPanel->shown());
    EXPECT_EQ(m._ErrorPanelText->text,
              "Der Spielstand „" + realPath(savePath()) +
                  "“ konnte nicht gespeichert werden: An seiner Stelle steht ein Ordner.");
    EXPECT_EQ(readAll(savePath() + "/photo.jpg"), "someone's");
    EXPECT_EQ(files(), std::set<std::string>{"player.acc"}) << "no temporary file left";

    std::filesystem::remove_all(savePath());
    m.DisableErrorPanel();
    play(1.0f);
    EXPECT_EQ(m._ErrorPanelText->text, "Der Spielstand wird wieder gespeichert.");
    ASSERT_TRUE(std::filesystem::is_regular_file(savePath()));
    EXPECT_EQ(SaveSystem::LoadPlayer(dataDir)->currentMoneyAmount, record().currentMoneyAmount);
}

} // namespace
} // namespace akk::testing
