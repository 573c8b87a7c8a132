// The options panel's "Lizenzen": the notices built into the program are
// data/NOTICES, split into pages that keep every line once and fit the panel,
// and the player reads them page by page over the options panel, by taps on
// what is on screen.
#include "scene/Licences.h"
#include "tests/guide/GuideFixture.h"

#include <fstream>
#include <sstream>

namespace akk::testing {
namespace {

// A final line break adds no empty line: "a\nb\n" gives two lines. Blank lines in the middle are
// kept as empty strings.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Paging drops blank lines at the edges of pages, so texts can only be compared before and after
// it with empty and spaces-only lines left out.
std::vector<std::string> NonBlank(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.find_first_not_of(' ') != std::string::npos)
            out.push_back(l);
    return out;
}

struct PagingCase {
    const char* what;
    std::string text;
    int lines;
    std::vector<std::string> pages;
};

// `lines` is the most a page may hold. With 6, a blank sixth line ends the page after "5", while a
// blank second line is too early and the page fills up. With 4, "Title" would be the fourth line
// and its underline the first of the next page, so the break moves up and page one keeps three
// lines. With 7, a page could end at the blank under the underline, which would part the heading
// from its text, so the break again goes before the heading.
TEST(NoticePages, BreakAtBlankLinesKeepHeadingsWithUnderlinesAndTrimPageEdges) {
    const std::vector<PagingCase> cases = {
        {"a short text is one page", "a\nb\n", 5, {"a\nb"}},
        {"without blank lines the pages are full", "1\n2\n3\n4\n5\n6\n7", 3, {"1\n2\n3", "4\n5\n6", "7"}},
        {"a blank line in the last third ends the page",
         "1\n2\n3\n4\n5\n\n7\n8",
         6,
         {"1\n2\n3\n4\n5", "7\n8"}},
        {"a blank line early on does not", "1\n\n3\n4\n5\n6\n7", 6, {"1\n\n3\n4\n5\n6", "7"}},
        {"a heading goes over with its underline",
         "1\n2\n3\nTitle\n-----\nx",
         4,
         {"1\n2\n3", "Title\n-----\nx"}},
        {"an indented underline counts too",
         "1\n2\n3\n  Terms\n  =====\nx",
         4,
         {"1\n2\n3", "  Terms\n  =====\nx"}},
        {"a heading does not end a page",
         "1\n2\n3\n4\nTitle\n-----\n\ntext",
         7,
         {"1\n2\n3\n4", "Title\n-----\n\ntext"}},
        {"... not even at a blank line under it",
         "1\n2\n3\n4\n\nTitle\n-----\n\ntext",
         7,
         {"1\n2\n3\n4", "Title\n-----\n\ntext"}},
        {"no page begins or ends blank", "\n\na\n\n\n\nb\n\n", 3, {"a", "b"}},
        {"nothing at all is no page", "\n \n", 4, {}},
    };
    for (const PagingCase& c : cases)
        EXPECT_EQ(NoticePages(c.text, c.lines), c.pages) << c.what;
}

TEST(NoticePages, IndentsAndRunsOfSpacesSurviveTheLabelsLineBreaking) {
    // The UTF-8 bytes of U+00A0, the no-break space.
    const std::string nb = "\xc2\xa0";
    EXPECT_EQ(KeepSpaces("a b"), "a b");
    // Spaces at the start of a line all become no-break spaces. Inside a line the first of a run
    // stays an ordinary space, so the label can still wrap there, and the rest are converted:
    // three after "x." become one ordinary and two no-break spaces.
    EXPECT_EQ(KeepSpaces("  a  b\n c\n"), nb + nb + "a " + nb + "b\n" + nb + "c\n");
    EXPECT_EQ(KeepSpaces("x.   y"), "x. " + nb + nb + "y");
}

TEST(NoticePages, TheBuiltInNoticesAreTheFileAndFitThePanel) {
    // Opened as binary so that line ends are not translated and the comparison is byte for byte.
    std::ifstream in(std::string(AKK_SOURCE_DIR) + "/data/NOTICES", std::ios::binary);
    ASSERT_TRUE(in) << "data/NOTICES";
    std::stringstream file;
    file << in.rdbuf();
    ASSERT_EQ(std::string(kThirdPartyNotices), file.str()) << "the program's notices are data/NOTICES";

    const std::vector<std::string> pages = NoticePages(kThirdPartyNotices, kLicencesLinesPerPage);
    ASSERT_GT(pages.size(), 1u);
    std::vector<std::string> shown;
    bool credit = false;
    for (const std::string& page : pages) {
        const std::vector<std::string> lines = Lines(page);
        EXPECT_LE(lines.size(), static_cast<std::size_t>(kLicencesLinesPerPage)) << page;
        for (const std::string& line : lines) {
            // Characters, not bytes: the page's box is as wide as 80 of them.
            std::size_t chars = 0;
            for (unsigned char ch : line)
                chars += (ch & 0xC0) != 0x80;
            EXPECT_LE(chars, 80u) << line;
            shown.push_back(line);
        }
        // The search runs within one page at a time, so a credit line split over two pages would
        // not be found.
        credit =
            credit || page.find("Portions of this software are copyright © 2022 The FreeType\n"
                                "Project (www.freetype.org).  All rights reserved.") != std::string::npos;
    }
    EXPECT_EQ(NonBlank(shown), NonBlank(Lines(kThirdPartyNotices))) << "every line once, in order";
    EXPECT_TRUE(credit) << "FreeType's credit line stands whole on one page";
}

class Licences : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the lines below would go on with a fixture that is not fully set up.
        if (HasFatalFailure())
            return;
        fm->_NotifyPanel->Hide(); // the welcome notice, not what this is about
        panel = world.FindObjectOfType<LicencesPanel>();
        ASSERT_TRUE(panel);
        // More than two pages, so that there is a page between the first and the last to move
        // through.
        ASSERT_GT(panel->pages.size(), 2u);
    }
    Button& OpenButton() const {
        return *CardOf(*fm->_OptionsPanelCG).Find("LicencesButton")->GetComponent<Button>();
    }
    // Judged by whether the player can see the page's text, not by the panel's own flag.
    bool Open() const { return TextSeenByPlayer(panel->page); }
    std::string PageNumber(std::size_t n) const {
        return "Seite " + std::to_string(n) + " von " + std::to_string(panel->pages.size());
    }
    static Node& CardOf(PanelGroup& p) { return scenekit::CardOf(p); }

    LicencesPanel* panel = nullptr;
};

TEST_F(Licences, TheOptionsPanelOpensTheNoticesToReadPageByPage) {
    Tap(parts.optionsButton);
    ASSERT_TRUE(TextSeenByPlayer(OpenButton().node().GetChild(0)->GetComponent<TextLabel>()));
    EXPECT_EQ(OpenButton().node().GetChild(0)->GetComponent<TextLabel>()->text, "Lizenzen");
    EXPECT_FALSE(Open());

    Tap(&OpenButton());
    ASSERT_TRUE(Open());
    EXPECT_TRUE(fm->_OptionsPanelCG->shown()) << "it lies over the options panel";
    EXPECT_EQ(CardOf(*panel->group).Find("Title")->GetComponent<TextLabel>()->text, "Lizenzen");
    EXPECT_TRUE(TextSeenByPlayer(CardOf(*panel->group).Find("Intro")->GetComponent<TextLabel>()));
    EXPECT_EQ(panel->page->text, KeepSpaces(panel->pages[0]));
    EXPECT_EQ(panel->pageNumber->text, PageNumber(1));
    EXPECT_FALSE(panel->back->Interactable()) << "no page before the first";

    // Forward to the end, every page in turn.
    std::vector<std::string> read = {panel->page->text};
    // The size limit ends the loop even if the forward button never goes dead. One page too many
    // would then have been read, and the comparison below fails instead of the test hanging.
    while (panel->next->Interactable() && read.size() <= panel->pages.size()) {
        Tap(panel->next);
        read.push_back(panel->page->text);
        EXPECT_TRUE(panel->back->Interactable());
    }
    std::vector<std::string> pages;
    for (const std::string& p : panel->pages)
        pages.push_back(KeepSpaces(p));
    EXPECT_EQ(read, pages);
    EXPECT_EQ(panel->pageNumber->text, PageNumber(panel->pages.size()));

    Tap(panel->back);
    // One step back from the last page, whose index is size - 1.
    EXPECT_EQ(panel->page->text, KeepSpaces(panel->pages[panel->pages.size() - 2]));
    EXPECT_TRUE(panel->next->Interactable());

    // Its close button goes back to the options; opening again starts at page 1.
    Tap(*CardOf(*panel->group).Find("CloseButton"));
    EXPECT_FALSE(Open());
    EXPECT_TRUE(fm->_OptionsPanelCG->shown());
    Tap(&OpenButton());
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->pageNumber->text, PageNumber(1));
}

TEST_F(Licences, ClosingTheOptionsPanelClosesTheNoticesWithIt) {
    Tap(parts.optionsButton);
    Tap(&OpenButton());
    // Leaves page 1, so that finding page 1 again at the end shows that opening starts over.
    Tap(panel->next);
    ASSERT_TRUE(Open());

    // Esc closes the open panel as its own button would.
    EXPECT_TRUE(fm->CloseTopPanel());
    world.Frame(kStep);
    EXPECT_FALSE(fm->_OptionsPanelCG->shown());
    // The notices' own group has to be hidden too, not merely covered by the closed options panel,
    // or it would return together with the options.
    EXPECT_FALSE(panel->group->shown());

    // The options come back without the notices over them, their buttons free to tap.
    Tap(parts.optionsButton);
    EXPECT_FALSE(Open());
    Tap(&OpenButton());
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->pageNumber->text, PageNumber(1));
}

} // namespace
} // namespace akk::testing
