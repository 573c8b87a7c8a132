// Breaking texts into lines: at spaces, and long German compounds at a joint
// with a hyphen, never inside a word without one.
#include "app/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace akk {
namespace {

// Ten pixels a letter (not a byte: umlauts count once).
int tenPerLetter(const std::string& s) {
    int n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return 10 * n;
}

std::vector<std::string> Wrap(const std::string& text, int width, bool* fits = nullptr) {
    std::vector<std::string> lines;
    const bool ok = WrapText(text, width, tenPerLetter, lines);
    if (fits)
        *fits = ok;
    return lines;
}

TEST(TextWrap, CompoundsSplitAtTheirJoint) {
    struct Case {
        const char* word;
        std::vector<std::string> lines; // in a box of 150 px
    };
    const std::vector<Case> cases = {
        {"Beschichtungsanlage", {"Beschichtungs-", "anlage"}},
        {"Auftragsübersicht", {"Auftrags-", "übersicht"}},
        {"Produktionsleiterin", {"Produktions-", "leiterin"}},
        {"Montageanlage", {"Montageanlage"}}, // fits as it is
        {"Akku-Fabrik-Halle", {"Akku-Fabrik-", "Halle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        bool fits = false;
        EXPECT_EQ(Wrap(c.word, 150, &fits), c.lines);
        EXPECT_TRUE(fits);
    }
}

TEST(TextWrap, BreaksAtSpacesAndKeepsParagraphs) {
    EXPECT_EQ(Wrap("Ein MES ist gut", 70), (std::vector<std::string>{"Ein MES", "ist gut"}));
    EXPECT_EQ(Wrap("Willkommen!\n \nIch bin", 200), (std::vector<std::string>{"Willkommen!", "", "Ich bin"}));
    // A word that fits a line of its own moves down whole rather than being split.
    EXPECT_EQ(Wrap("Die Beschichtungsanlage", 200), (std::vector<std::string>{"Die", "Beschichtungsanlage"}));
}

TEST(TextWrap, AWordWithoutAJointThatFitsNowhereIsReported) {
    bool fits = true;
    const std::vector<std::string> lines = Wrap("Ein Donaudampfschiff", 100, &fits);
    EXPECT_FALSE(fits);
    // It stays whole (the caller then takes a smaller font): nothing is cut without a hyphen.
    EXPECT_EQ(lines, (std::vector<std::string>{"Ein", "Donaudampfschiff"}));
}

TEST(TextWrap, HyphenationPointsKeepThreeLettersOnEachSide) {
    EXPECT_EQ(HyphenationPoints("Beschichtungsanlage"), std::vector<std::size_t>{13});
    EXPECT_TRUE(HyphenationPoints("Anlage").empty());                        // the tail alone is no compound
    EXPECT_EQ(HyphenationPoints("Zeitanlage"), std::vector<std::size_t>{4}); // "Zeit|anlage", not "|zeit"
    EXPECT_TRUE(HyphenationPoints("Akku").empty());
    EXPECT_EQ(HyphenationPoints("E-Bike"), std::vector<std::size_t>{}); // "E" is too short a part
}

} // namespace
} // namespace akk
