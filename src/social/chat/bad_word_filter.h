#pragma once

#include "social/chat/chat_client.h"

#include <array>
#include <regex>

namespace kovar::chat {

/// Cleans a text before it goes to the chat: masks what it finds and says what it was.
class IBadWordFilter {
public:
    virtual ~IBadWordFilter() = default;
    /// May change `text`. Fills only BadWord, Links and RichText.
    virtual FilterReport Filter(std::string& text, std::string_view language) = 0;
};

/// Word lists from assets/bad_words, one entry a line: "_global", "_emoji", "iana" (top-level domains) and one per
/// language, named by the language in lower case. A list that is missing is empty.
class BadWordFilterAdapter final : public IBadWordFilter {
public:
    /// Reads the lists from the assets when a source is first asked for.
    BadWordFilterAdapter();
    /// Lists given by name, for tests.
    explicit BadWordFilterAdapter(std::map<std::string, std::vector<std::string>> lists);

    FilterReport Filter(std::string& text, std::string_view language) override;
    /// The sources that a text in that language is checked against; the last one names the language.
    const std::array<std::string, 4>& GetSources(std::string_view language);

private:
    struct Findings {
        int Words = 0;
        int Links = 0;
        /// The text with every finding of either kind masked.
        std::u32string Masked;
    };

    const std::vector<std::string>& List(const std::string& source);
    /// Words and links are each looked for in the whole of `text`.
    Findings Find(const std::string& text, const std::array<std::string, 4>& sources);

    bool _fromAssets;
    std::map<std::string, std::vector<std::string>> _lists;
    std::array<std::string, 4> _defaultSources{"_global", "_emoji", "iana", ""};
    std::regex _rgxTags{"<.*?>"};
};

/// An exact test of one word against the English and Russian lists; nothing in the chat relies on it.
class BadWordsFilter {
public:
    /// The shipped lists.
    BadWordsFilter();
    BadWordsFilter(std::vector<std::string> english, std::vector<std::string> russian);

    /// Case, blanks, digits and hyphens in `word` do not count; the entries are compared as they stand.
    bool IsBadWord(std::string_view word) const;

private:
    std::vector<std::string> _english;
    std::vector<std::string> _russian;
};

} // namespace kovar::chat
