/*
 * Masks listed words, listed symbols and links in a chat text with asterisks and counts them for a
 * report. Filter runs Find twice: on the text as written, for the counts, and again once the tags
 * are stripped, for the masked result. The masking steps overwrite characters in place and keep
 * the length, so positions taken before a mask still hold after it. Lists are loaded by source
 * name on first use and then kept. BadWordsFilter stands apart and compares one normalised word
 * with two lists.
 */
#include "social/chat/bad_word_filter.h"

#include "engine/core/strings.h"
#include "engine/core/utf8.h"
#include "engine/io/files.h"

namespace kovar::chat {
namespace {

constexpr char32_t Mask = U'*';

// Everything from 0x80 up counts as a letter, so Cyrillic or accented words form tokens without a
// table of alphabets.
bool IsWordCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_' || c >= 0x80;
}

// The range is wider than emoji: CJK text, for example U+4E2D, lies in it as well. Such characters
// never enter a token, so list entries made of them alone are matched by MaskSymbols as plain
// substrings.
bool IsEmojiLike(char32_t c) {
    return c >= 0x2600;
}

// Where the lower case of a character is not exactly one code point, the character stays as it is,
// so a token's Text has one character for each position between Begin and End.
char32_t Lower(char32_t c) {
    const std::u32string lowered = Utf8::Decode(Utf8::ToLower(Utf8::Encode(std::u32string(1, c))));
    return lowered.size() == 1 ? lowered[0] : c;
}

// Begin and End index the decoded text, End being one past the last character; Text is the
// lower-case copy used for comparing.
struct Token {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::u32string Text;
};

/// Runs of letters and digits, lower case. Emoji stand apart, each one a run of its own.
std::vector<Token> Tokens(const std::u32string& text) {
    std::vector<Token> tokens;
    for (std::size_t at = 0; at < text.size();) {
        // An emoji ends the run before it and yields no token.
        if (!IsWordCharacter(text[at]) || IsEmojiLike(text[at])) {
            ++at;
            continue;
        }
        Token token{at, at, {}};
        while (at < text.size() && IsWordCharacter(text[at]) && !IsEmojiLike(text[at])) {
            token.Text += Lower(text[at++]);
        }
        token.End = at;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::vector<std::u32string> Words(const std::string& entry) {
    std::vector<std::u32string> words;
    for (const Token& token : Tokens(Utf8::Decode(entry))) {
        words.push_back(token.Text);
    }
    return words;
}

/// Finds the phrases of `list` among the tokens; masks and counts them.
int MaskPhrases(std::u32string& text, const std::vector<std::string>& list) {
    // Taken once, before any masking: a word that one entry has masked can still match a later
    // entry of the same list and is then counted again.
    const std::vector<Token> tokens = Tokens(text);
    int found = 0;
    for (const std::string& entry : list) {
        const std::vector<std::u32string> words = Words(entry);
        if (words.empty() || words.size() > tokens.size()) {
            continue;
        }
        // Compares neighbouring tokens only; what separates them is ignored and left unmasked.
        // With the entry "bad word", "Bad--word!" becomes "***--****!" and counts as one.
        for (std::size_t first = 0; first + words.size() <= tokens.size(); ++first) {
            bool matches = true;
            for (std::size_t i = 0; i < words.size() && matches; ++i) {
                matches = tokens[first + i].Text == words[i];
            }
            if (matches) {
                ++found;
                for (std::size_t i = 0; i < words.size(); ++i) {
                    std::fill(text.begin() + static_cast<std::ptrdiff_t>(tokens[first + i].Begin),
                              text.begin() + static_cast<std::ptrdiff_t>(tokens[first + i].End), Mask);
                }
            }
        }
    }
    return found;
}

/// Emoji and other entries that are not words: every occurrence.
int MaskSymbols(std::u32string& text, const std::vector<std::string>& list) {
    int found = 0;
    for (const std::string& entry : list) {
        const std::u32string symbol = Utf8::Decode(entry);
        // Entries with at least one word belong to MaskPhrases. An empty symbol would be found at
        // every position without moving `at`, and the loop below would not end.
        if (symbol.empty() || !Words(entry).empty()) {
            continue;
        }
        for (std::size_t at = text.find(symbol); at != std::u32string::npos; at = text.find(symbol, at)) {
            ++found;
            std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at), symbol.size(), Mask);
            at += symbol.size();
        }
    }
    return found;
}

/// Names such as "example.com" or "www.shop.io/x" whose last label is a known top-level domain.
int MaskDomains(std::u32string& text, const std::vector<std::string>& domains) {
    const std::vector<Token> tokens = Tokens(text);
    int found = 0;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        // Labels joined by single dots, with nothing between them.
        std::size_t last = i;
        // A further token follows `last`, so its End is a valid index into the text.
        while (last + 1 < tokens.size() && tokens[last + 1].Begin == tokens[last].End + 1 &&
               text[tokens[last].End] == U'.') {
            ++last;
        }
        if (last == i) {
            continue;
        }
        const std::string top = Utf8::Encode(tokens[last].Text);
        if (std::find(domains.begin(), domains.end(), top) != domains.end()) {
            ++found;
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(tokens[i].Begin),
                      text.begin() + static_cast<std::ptrdiff_t>(tokens[last].End), Mask);
        }
        i = last;
    }
    return found;
}

std::vector<std::string> ReadList(std::string_view text) {
    std::vector<std::string> entries;
    for (std::string_view line : Strings::Split(text, '\n')) {
        const std::string entry = Utf8::ToLower(Strings::Trim(line));
        // Lines that are blank or start with '#' after trimming are left out, so no entry can
        // begin with that sign.
        if (!entry.empty() && entry[0] != '#') {
            entries.push_back(entry);
        }
    }
    return entries;
}

/// A list of assets/bad_words by its name, looked up and never used as a path; empty when there is none.
std::vector<std::string> ShippedList(const std::string& source) {
    const std::string name = "bad_words/" + source + ".txt";
    // The name can come from the language passed to Filter, so a slash or a dot rules it out
    // before Assets is asked.
    if (source.empty() || source.find('/') != std::string::npos || source.find('.') != std::string::npos ||
        !Assets::Exists(name)) {
        return {};
    }
    return ReadList(Assets::Read(name));
}

// "B4-ad" becomes "bad". An entry that itself holds a blank, a hyphen or a digit can equal no
// result of this.
std::string Normalised(std::string_view word) {
    std::string result;
    for (const char c : Utf8::ToLower(word)) {
        if (c != ' ' && c != '-' && (c < '0' || c > '9')) {
            result += c;
        }
    }
    return result;
}

} // namespace

BadWordFilterAdapter::BadWordFilterAdapter() : _fromAssets(true) {}

// Entries under "iana" have to be in lower case, since MaskDomains compares them as they stand;
// phrase entries are lowered by Words.
BadWordFilterAdapter::BadWordFilterAdapter(std::map<std::string, std::vector<std::string>> lists)
    : _fromAssets(false), _lists(std::move(lists)) {}

// A missing list is stored as an empty one, so the assets are asked once per name. The reference
// outlasts later calls, because std::map does not move its elements.
const std::vector<std::string>& BadWordFilterAdapter::List(const std::string& source) {
    auto found = _lists.find(source);
    if (found == _lists.end()) {
        found = _lists.emplace(source, _fromAssets ? ShippedList(source) : std::vector<std::string>()).first;
    }
    return found->second;
}

// Rewrites the last slot in place, so the returned reference shows the language of the latest
// call; Filter works on a copy.
const std::array<std::string, 4>& BadWordFilterAdapter::GetSources(std::string_view language) {
    _defaultSources[3] = Utf8::ToLower(language);
    return _defaultSources;
}

BadWordFilterAdapter::Findings BadWordFilterAdapter::Find(const std::string& text,
                                                          const std::array<std::string, 4>& sources) {
    const std::u32string original = Utf8::Decode(text);
    Findings found{.Masked = original};
    // Each source sees what the one before it left, so a word listed in both "_global" and the
    // language list is counted once.
    for (const std::string& source : sources) {
        if (source != "iana") {
            found.Words += MaskPhrases(found.Masked, List(source)) + MaskSymbols(found.Masked, List(source));
        }
    }
    // Links are looked for in the text as given, not in what the words left of it.
    std::u32string links = original;
    found.Links = MaskDomains(links, List("iana"));
    // Both texts have the same length, so the link masks can be laid position by position over the
    // word masks.
    for (std::size_t at = 0; at < links.size(); ++at) {
        if (links[at] != original[at]) {
            found.Masked[at] = links[at];
        }
    }
    return found;
}

FilterReport BadWordFilterAdapter::Filter(std::string& text, std::string_view language) {
    const std::array<std::string, 4> sources = GetSources(language);
    FilterReport report;
    // Words and links are counted in the text as it was written, tags and all.
    const Findings written = Find(text, sources);
    if (written.Words > 0) {
        report[BanReason::BadWord] = written.Words;
    }
    if (written.Links > 0) {
        report[BanReason::Links] = written.Links;
    }
    int tags = 0;
    // The pattern takes the shortest match: "<b>hi</b>" gives two tags, not one.
    for (auto match = std::sregex_iterator(text.begin(), text.end(), _rgxTags); match != std::sregex_iterator();
         ++match) {
        ++tags;
    }
    if (tags > 0) {
        report[BanReason::RichText] = tags;
        // With "bad" in a list, "ba<b>d" gives the first Find the tokens "ba", "b" and "d", and
        // none of them matches. Without the tag the second Find masks it as "***"; the report
        // keeps the counts of the first.
        text = std::regex_replace(text, _rgxTags, "");
    }
    // The masking runs on what is left once the tags are gone, so that a word they split is masked too.
    text = Utf8::Encode(Find(text, sources).Masked);
    return report;
}

BadWordsFilter::BadWordsFilter() : BadWordsFilter(ShippedList("english"), ShippedList("russian")) {}

BadWordsFilter::BadWordsFilter(std::vector<std::string> english, std::vector<std::string> russian)
    : _english(std::move(english)), _russian(std::move(russian)) {}

// A word of digits alone normalises to nothing, and ReadList keeps no empty entry for it to match.
bool BadWordsFilter::IsBadWord(std::string_view word) const {
    const std::string normalised = Normalised(word);
    return std::ranges::find(_english, normalised) != _english.end() ||
           std::ranges::find(_russian, normalised) != _russian.end();
}

} // namespace kovar::chat
