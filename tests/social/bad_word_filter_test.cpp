/*
 * Runs chat texts through the bad word filter and checks both results of a call: the text masked
 * in place and the returned count for each kind of finding. A table of cases uses a small
 * hand-made word list, another test looks at source selection and single-word matching, and the
 * last runs the lists the filter loads by default.
 */
#include "social/chat/bad_word_filter.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using namespace chat;

// The language lists have lower-case keys while callers pass "English" or "Russian". The other
// three lists apply whatever the language is, as the emoji and link cases show.
BadWordFilterAdapter SmallFilter() {
    return BadWordFilterAdapter({{"_global", {"kill yourself"}},
                                 {"_emoji", {"🖕"}},
                                 {"iana", {"com", "io"}},
                                 {"english", {"darn", "heck"}},
                                 {"russian", {"блин"}}});
}

TEST(BadWordFilterTest, MasksWhatItFindsAndCountsEachKind) {
    struct Case {
        const char* Language;
        std::string Text;
        std::string Filtered;
        FilterReport Report;
    };
    // A mask has one star for each character hidden, and blanks inside a phrase stay: "kill
    // yourself" becomes 4 stars, 3 blanks and 8 stars but counts once. A link is masked up to its
    // top-level domain, so "/buy" remains.
    const std::vector<Case> cases{
        {"English", "good game all", "good game all", {}},
        {"English", "DARN it, heck!", "**** it, ****!", {{BanReason::BadWord, 2}}},
        {"English", "darnit is fine", "darnit is fine", {}},
        {"English", "please kill   yourself", "please ****   ********", {{BanReason::BadWord, 1}}},
        {"English", "ok 🖕🖕", "ok **", {{BanReason::BadWord, 2}}},
        {"English", "visit cheap.gold.com or x.io/buy", "visit ************** or ****/buy", {{BanReason::Links, 2}}},
        {"English", "the end. com on", "the end. com on", {}},
        {"English", "<b>heck</b>", "****", {{BanReason::BadWord, 1}, {BanReason::RichText, 2}}},
        // Words and links are counted in the text as written, tags and all; only then do the tags go.
        {"English", "<heck>", "", {{BanReason::BadWord, 1}, {BanReason::RichText, 1}}},
        {"English", "<x.io> ok", " ok", {{BanReason::Links, 1}, {BanReason::RichText, 1}}},
        // What forms only once a tag is taken out is not counted, but it is masked all the same.
        {"English", "he<i></i>ck", "****", {{BanReason::RichText, 2}}},
        {"English", "cheap.<b>com", "*********", {{BanReason::RichText, 1}}},
        // A word and a link are each found in the whole text, even where they overlap.
        {"English", "heck.com", "********", {{BanReason::BadWord, 1}, {BanReason::Links, 1}}},
        {"English", "блин", "блин", {}},
        {"Russian", "Блин!", "****!", {{BanReason::BadWord, 1}}},
    };
    for (const Case& test : cases) {
        // A new filter for each case, because a filter keeps the sources of the last language it
        // was asked for.
        BadWordFilterAdapter filter = SmallFilter();
        std::string text = test.Text;
        EXPECT_EQ(filter.Filter(text, test.Language), test.Report) << test.Text;
        EXPECT_EQ(text, test.Filtered) << test.Text;
    }
}

TEST(BadWordFilterTest, SourcesFollowTheLastLanguageAndWordsIgnoreCaseBlanksDigitsAndHyphens) {
    BadWordFilterAdapter filter = SmallFilter();
    // Index 3 is the language's own list, after the three shared ones. Asking for English next
    // must replace it, not add to it.
    EXPECT_EQ(filter.GetSources("Russian")[3], "russian");
    EXPECT_EQ(filter.GetSources("English")[3], "english");
    const BadWordsFilter words({"darn", "heck"}, {"блин"});
    // Both lists given to the constructor count. Blanks, digits and hyphens drop out before the
    // comparison, so "da1rn" is looked up as "darn"; the whole word must match, so "darnit" is not
    // found.
    for (const char* bad : {"darn", "D A R N", "d-a-r-n", "da1rn", "БЛИН"}) {
        EXPECT_TRUE(words.IsBadWord(bad)) << bad;
    }
    for (const char* fine : {"darnit", "", "kill yourself"}) {
        EXPECT_FALSE(words.IsBadWord(fine)) << fine;
    }
}

TEST(BadWordFilterTest, TheShippedListsCatchTheCommonCases) {
    const TestEngine engine;
    BadWordFilterAdapter filter;
    std::string text = "what the fuck, see www.cheats.ru";
    const FilterReport report = filter.Filter(text, "English");
    EXPECT_EQ(report, (FilterReport{{BanReason::BadWord, 1}, {BanReason::Links, 1}}));
    // Looks for the words themselves and not for an exact mask, so the test does not depend on how
    // far the link's mask reaches.
    EXPECT_EQ(text.find("fuck"), std::string::npos);
    EXPECT_EQ(text.find("cheats"), std::string::npos);
}

} // namespace
} // namespace kovar
