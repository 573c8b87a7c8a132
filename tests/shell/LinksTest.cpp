// The addresses behind the options panel's links are settings: links.ini in
// the data folder, then the one installed with the game, then the pages that
// ship with it. Only addresses an opener cannot mistake for anything else are
// taken.
#include "shell/Links.h"

#include "core/GameTexts.h"
#include "support/FactoryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace akk {
namespace {

// Follows a link's address from a line of settings to the opener. LinkAddress judges a single
// value and turns a file name into a full file address; ReadPageAddresses uses the same kind of
// values to choose an address for each of three pages from two folders, logging the lines it
// leaves out. The settings tests build both folders under one temporary root, and the last test
// presses a link in a running game to see what the player is shown when opening fails.
TEST(Links, OnlyWebFileAndNearbyAddressesAreTaken) {
    struct Case {
        const char* value;
        std::optional<std::string> expected;
    };
    // A plain file name is joined to the folder given and percent-encoded byte by byte: "Ü" is the
    // two bytes C3 9C in UTF-8 and becomes %C3%9C. A space is not encoded but makes the whole
    // value invalid, as the pair of "Über" cases shows.
    const Case cases[] = {
        {"https://example.org/datenschutz", "https://example.org/datenschutz"},
        {"http://example.org/", "http://example.org/"},
        {"file:///srv/seiten/impressum.html", "file:///srv/seiten/impressum.html"},
        {"impressum.html", "file:///etc/akkuwerk/impressum.html"},
        {"seiten/Über uns.html", std::nullopt}, // a space: no address
        {"seiten/Über.html", "file:///etc/akkuwerk/seiten/%C3%9Cber.html"},
        {"", std::nullopt},
        {"https://", std::nullopt},
        {"--help", std::nullopt}, // the opener would take it for an option
        {"-x.html", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"ftp://example.org/", std::nullopt},
        {"mailto:someone@example.org", std::nullopt},
        {"../../home/p/secret.html", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"https://example.org/\x01", std::nullopt},
        {"https://example.org/a\tb", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkAddress(c.value, "/etc/akkuwerk"), c.expected) << c.value;
    // 3020 characters, each of them allowed, so it is the length alone that rules the address out.
    EXPECT_EQ(LinkAddress("https://example.org/" + std::string(3000, 'a'), "/etc/akkuwerk"), std::nullopt);
    EXPECT_EQ(LinkAddress("impressum.html", ""), std::nullopt) << "no folder to find the file in";
}

class LinkSettings : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = (std::filesystem::temp_directory_path() / "akk-links-XXXXXX").string();
        ASSERT_NE(mkdtemp(root_.data()), nullptr);
        data_ = root_ + "/data";
        // The space in the folder's name is there on purpose: the expected addresses hold %20 for
        // it, so the game's own path is seen to be encoded, in contrast to a space in a setting.
        share_ = root_ + "/Akku werk/share";
        std::filesystem::create_directories(data_);
        std::filesystem::create_directories(share_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // Replaces the whole file. The stream is a temporary, so the text is written out and the file
    // closed by the end of the statement, before anything reads it.
    static void write(const std::string& folder, const std::string& text) {
        std::ofstream(folder + "/links.ini") << text;
    }
    std::string root_, data_, share_;
    DebugLog log_;
};

TEST_F(LinkSettings, WithoutSettingsTheShippedPagesOpen) {
    const PageAddresses pages = ReadPageAddresses(data_, share_, log_);
    const std::string shipped = "file://" + root_ + "/Akku%20werk/share/";
    EXPECT_EQ(pages.privacy, shipped + "datenschutz.html");
    EXPECT_EQ(pages.imprint, shipped + "impressum.html");
    EXPECT_EQ(pages.homepage, shipped + "startseite.html");
    // Having no links.ini in either folder is the normal case and leaves no line in the log.
    EXPECT_TRUE(log_.Lines().empty());
    const PageAddresses web = ReadPageAddresses(data_, "", log_);
    EXPECT_EQ(web.privacy, "datenschutz.html") << "without a share folder: beside the web page";
    EXPECT_EQ(web.homepage, "startseite.html");
}

TEST_F(LinkSettings, TheDataFoldersFileComesFirstThenTheInstalledOneForEachPage) {
    // Also covers the forms a line may have: a comment, spaces around the equals sign, and a
    // Windows line ending, which must not end up in the address.
    write(share_, "# installed\nimpressum = "
                  "https://betreiber.example/impressum\r\nhomepage=https://betreiber.example/\n");
    write(data_, "homepage=https://schule.example/akkuwerk\n");
    // Each page is looked up by itself: privacy is in neither file and falls to the shipped page,
    // imprint is only in the installed file, and homepage is in both, where the data folder wins.
    const PageAddresses pages = ReadPageAddresses(data_, share_, log_);
    EXPECT_EQ(pages.privacy, "file://" + root_ + "/Akku%20werk/share/datenschutz.html");
    EXPECT_EQ(pages.imprint, "https://betreiber.example/impressum");
    EXPECT_EQ(pages.homepage, "https://schule.example/akkuwerk");
}

TEST_F(LinkSettings, LinesThatAreNoSettingAreLeftOutAndNamed) {
    write(data_, "datenschutz=--new-window\nimpressum\nwerbung=https://x.example/\nhomepage=seite.html\n");
    write(share_, "datenschutz=https://betreiber.example/datenschutz\n");
    const PageAddresses pages = ReadPageAddresses(data_, share_, log_);
    EXPECT_EQ(pages.privacy, "https://betreiber.example/datenschutz") << "the next source answers instead";
    EXPECT_EQ(pages.imprint, "file://" + root_ + "/Akku%20werk/share/impressum.html");
    EXPECT_EQ(pages.homepage, "file://" + data_ + "/seite.html")
        << "a file beside the data folder's links.ini";
    ASSERT_EQ(log_.Lines().size(), 3u);
    EXPECT_EQ(log_.Lines()[0], data_ + "/links.ini:1 is no page address; left out");
    EXPECT_EQ(log_.Lines()[2], data_ + "/links.ini:3 is no page address; left out");
}

TEST_F(LinkSettings, ADataFolderNamedFromTheStartingFolderGivesFullAddresses) {
    write(data_, "homepage=seite.html\n");
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    // "data" is data_ as seen from root_. The address must come out absolute, or it would point
    // elsewhere once the current directory changes.
    const PageAddresses pages = ReadPageAddresses("data", "", log_);
    std::filesystem::current_path(here);
    EXPECT_EQ(pages.homepage, "file://" + data_ + "/seite.html");
}

// The factory's links open what the settings name; an opener that finds no
// browser says so only after the tap, and the player then reads the address.
class LinksInTheGame : public testing::FactoryFixture {};

TEST_F(LinksInTheGame, AnOpenerThatGivesUpLaterStillShowsTheAddress) {
    world.services.pages.imprint = "https://betreiber.example/impressum";
    FaktoryManager& m = StartNewGame();
    m.DisableErrorPanel();
    // The opener accepts the address at first and reports its failure only afterwards, so the tap
    // cannot know of it.
    urls.failsLater = true;
    m.PressLink(2);
    EXPECT_EQ(urls.opened, std::vector<std::string>{"https://betreiber.example/impressum"});
    EXPECT_FALSE(m._ErrorPanel->shown()) << "the tap itself does not wait for the opener";
    // A frame in which no time passes is enough: the late failure is picked up by the frame
    // itself, not after a delay.
    world.Frame(0.0f);
    ASSERT_TRUE(m._ErrorPanel->shown());
    EXPECT_EQ(m._ErrorPanelText->text,
              std::string(texts::kNoBrowser) + "https://betreiber.example/impressum");
}

} // namespace
} // namespace akk
