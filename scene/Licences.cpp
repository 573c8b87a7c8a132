/*
 * Cuts the notices into pages and shows them one at a time in a card over the options panel.
 * BuildLicences splits the text once, stores the pages in the panel and ties the buttons to Open,
 * Turn and Close. Open and Turn set the page index and then call Show, which writes both labels
 * and switches the back and next buttons. KeepSpaces runs there, on the page about to be
 * displayed, so the stored pages keep their plain spaces.
 */
#include "scene/Licences.h"

#include "core/GameTexts.h"
#include "scene/SceneKit.h"

#include <algorithm>

namespace akk {
namespace {

using namespace scenekit;

// An empty line counts as blank too, and so does one holding just the carriage return of a Windows
// line ending.
bool Blank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// A line of dashes or equals signs under a heading, indented or not.
bool Underline(const std::string& line) {
    const std::size_t from = line.find_first_not_of(' ');
    if (from == std::string::npos)
        return false;
    // The first character sets the mark and the rest of the line must repeat it, so "  ----"
    // passes while "--==" or dashes with a trailing space do not.
    const char mark = line[from];
    return (mark == '-' || mark == '=') && line.find_first_not_of(mark, from) == std::string::npos;
}

constexpr float kCardWidth = 1240, kCardHeight = 980;
// Wide enough for 80 characters of the notices at their font size, with room to spare.
constexpr float kTextWidth = 1100, kTextFont = 22, kLineHeight = 26;

} // namespace

std::vector<std::string> NoticePages(const std::string& text, int lines) {
    std::vector<std::string> all;
    // The <= lets an empty text, or the end after a final newline, still yield one empty line; the
    // blank-line skipping below drops it, so an empty text gives no pages.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        all.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    const int count = static_cast<int>(all.size());
    // With one line a page, moving a heading over to the next page could leave this one empty and
    // the outer loop would never advance. Two lines guarantee that end stays past start.
    lines = std::max(lines, 2);
    std::vector<std::string> pages;
    for (int start = 0;;) {
        while (start < count && Blank(all[static_cast<std::size_t>(start)]))
            ++start;
        if (start >= count)
            break;
        int end = std::min(start + lines, count); // one past the page's last line
        if (end < count) {
            // The last blank line in the page's last third, if there is one,
            // and not right under a heading, which would stand alone.
            int cut = end;
            while (cut > start + lines * 2 / 3 && (!Blank(all[static_cast<std::size_t>(cut)]) ||
                                                   Underline(all[static_cast<std::size_t>(cut - 1)])))
                --cut;
            if (cut > start + lines * 2 / 3)
                end = cut;
            // A heading does not end a page: it goes over with its underline.
            int last = end - 1;
            while (last > start && Blank(all[static_cast<std::size_t>(last)]))
                --last;
            // Here the page would end between a heading and its underline, so the heading line
            // moves over as well.
            if (Underline(all[static_cast<std::size_t>(end)]))
                --end;
            else if (last - 1 > start && Underline(all[static_cast<std::size_t>(last)]))
                end = last - 1;
        }
        std::string page;
        int last = end;
        while (last > start && Blank(all[static_cast<std::size_t>(last - 1)]))
            --last;
        for (int i = start; i < last; ++i) {
            if (i > start)
                page += '\n';
            page += all[static_cast<std::size_t>(i)];
        }
        pages.push_back(page);
        start = end;
    }
    return pages;
}

// The first space after a word stays an ordinary one, so lines can still break there: "  a  b"
// becomes two no-break spaces, "a", a space, a no-break space and "b". Comparing single bytes is
// fine in UTF-8, where no byte of a longer character equals a space or newline.
std::string KeepSpaces(const std::string& text) {
    static const std::string kNoBreakSpace = "\xc2\xa0";
    std::string out;
    bool lineStart = true, afterSpace = false;
    for (char c : text) {
        if (c == ' ' && (lineStart || afterSpace)) {
            out += kNoBreakSpace;
        } else {
            out += c;
            // Indenting spaces take the other branch and leave lineStart set, so the whole indent
            // is converted, not just its first space.
            lineStart = c == '\n';
        }
        afterSpace = c == ' ';
    }
    return out;
}

void LicencesPanel::Open() {
    index_ = 0;
    Show();
    group->Show();
}

void LicencesPanel::Close() {
    group->Hide();
}

void LicencesPanel::Turn(int by) {
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs a lower
    // bound that is not above the upper one.
    index_ = std::clamp(index_ + by, 0, std::max(0, static_cast<int>(pages.size()) - 1));
    Show();
}

void LicencesPanel::Update(float) {
    // Gone with the options panel, however that was closed (its button, Esc).
    if (group->shown() && !options->shown())
        group->Hide();
}

void LicencesPanel::Show() {
    // Without pages the text is empty, the number reads as page 1 of 1 and both buttons are off.
    const int total = static_cast<int>(pages.size());
    page->text = total > 0 ? KeepSpaces(pages[static_cast<std::size_t>(index_)]) : "";
    pageNumber->text = std::string(texts::kLicencesPage) + std::to_string(index_ + 1) +
                       texts::kLicencesPageOf + std::to_string(std::max(total, 1));
    back->interactable = index_ > 0;
    next->interactable = index_ + 1 < total;
}

LicencesPanel& BuildLicences(World& w, PanelGroup& options, Vec2 pos, Vec2 size) {
    Button& open =
        MakeButton(w, "LicencesButton", &CardOf(options), texts::kOptionsLicences, {0.5f, 0}, size, pos);
    open.node().GetChild(0)->GetComponent<TextLabel>()->fontSize = 28; // as the links beside it

    // Over the options panel, dimming it, as the question before a reset.
    PanelGroup& group =
        CardPanel(w, "LicencesPanel", &options.node(), texts::kLicencesTitle, {kCardWidth, kCardHeight});
    Node& card = CardOf(group);
    LicencesPanel& panel = group.node().AddComponent<LicencesPanel>();
    panel.options = &options;
    panel.group = &group;
    panel.pages = NoticePages(kThirdPartyNotices, kLicencesLinesPerPage);

    Label(w, "Intro", &card, texts::kLicencesIntro, 26, {0.5f, 1}, {kTextWidth, 76}, {0, -106});
    // For 24 lines the text is 624 high and the sheet 654, which leaves 15 above and below. The
    // sheet grows with the line count but the card's height is fixed, so more lines need a taller
    // card.
    Node& sheet = Box(w, "Sheet", &card, {0.5f, 1},
                      {kTextWidth + 40, kLicencesLinesPerPage * kLineHeight + 30}, {0, -190});
    Paint(sheet, {0.93f, 0.94f, 0.95f, 1}, "", 18);
    panel.page = &Label(w, "Page", &sheet, "", kTextFont, {0.5f, 0.5f},
                        {kTextWidth, kLicencesLinesPerPage * kLineHeight}, {0, 0}, TextAlign::Left);
    panel.pageNumber = &Label(w, "PageNumber", &card, "", 30, {0.5f, 0}, {400, 60}, {0, 48});
    panel.back = &MakeButton(w, "BackButton", &card, texts::kLicencesBack, {0.5f, 0}, {300, 96}, {-380, 30});
    panel.next = &MakeButton(w, "NextButton", &card, texts::kLicencesNext, {0.5f, 0}, {300, 96}, {380, 30});
    panel.back->AddListener([&panel] { panel.Turn(-1); });
    panel.next->AddListener([&panel] { panel.Turn(1); });
    CloseButton(w, card).AddListener([&panel] { panel.Close(); });
    open.AddListener([&panel] { panel.Open(); });
    // Fills the labels and sets the buttons for the first page. It has to come after the page,
    // number and button pointers are set, since Show uses all four.
    panel.Turn(0);
    return panel;
}

} // namespace akk
