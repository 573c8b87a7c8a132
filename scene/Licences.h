#pragma once
// The options panel's "Lizenzen": the third-party notices of the libraries
// and the font the game is built with (data/NOTICES, built into the program),
// shown a page at a time in a panel over the options panel.
#include "view/Components.h"
#include "view/World.h"

#include <string>
#include <vector>

namespace akk {

// The text of data/NOTICES.
extern const char* const kThirdPartyNotices;

// Splits a text into pages of at most `lines` lines. A page ends at a blank
// line when one lies in its last third, so a section starts on a fresh page;
// a heading stays with the underline below it. No page begins or ends with
// a blank line, and no line of the text is lost or doubled.
std::vector<std::string> NoticePages(const std::string& text, int lines);

// The page as the panel shows it: the labels break lines at spaces and fold
// runs of them, so the spaces that indent a line or follow another space
// become no-break spaces, and the licences keep their layout.
std::string KeepSpaces(const std::string& text);

// The panel of the notices: one page, its number, a button to the page before
// and after, and a close button back to the options. It closes with the
// options panel, and opens again on its first page.
class LicencesPanel : public Component {
public:
    PanelGroup* options = nullptr; // the panel it lies over
    PanelGroup* group = nullptr;   // its own, shown while it is open
    TextLabel* page = nullptr;
    TextLabel* pageNumber = nullptr;
    Button* back = nullptr;
    Button* next = nullptr;
    std::vector<std::string> pages;

    void Open();
    void Close();
    void Turn(int by);
    int shownPage() const { return index_; }
    void Update(float) override;

private:
    void Show();
    int index_ = 0;
};

// Builds the "Lizenzen" button into the options card (at pos, of size) and
// the panel it opens.
LicencesPanel& BuildLicences(World& w, PanelGroup& options, Vec2 pos, Vec2 size);

// Lines a page of the panel holds at its font size.
inline constexpr int kLicencesLinesPerPage = 24;

} // namespace akk
