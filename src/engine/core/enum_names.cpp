/*
 * Cuts the enumerators' names out of one compiler-made signature and then serves lookups from that
 * list. The constructor stores an entry for each value from 0 up to the limit, so a position in
 * the list is the enum value itself, and an empty entry marks a value without a name.
 */
#include "engine/core/enum_names.h"

#include <algorithm>
#include <cctype>

namespace kovar {

// The signature ends in "[Values = <Suit::Clubs, Suit::Hearts, (Suit)2, ...>]".
EnumNames::EnumNames(std::string_view signature) {
    signature = signature.substr(0, signature.rfind('>'));
    while (_names.size() < Limit) {
        const std::string_view entry = signature.substr(0, signature.find(','));
        const std::string_view name = entry.substr(entry.find_last_of(":)< ") + 1);
        // "Suit::Hearts" leaves "Hearts", while "(Suit)2" leaves "2", whose leading digit shows
        // that no member has that value.
        _names.push_back(name.empty() || std::isdigit(name.front()) ? std::string_view() : name);
        // The last entry has no comma after it to skip.
        signature.remove_prefix(std::min(entry.size() + 1, signature.size()));
    }
}

std::string_view EnumNames::NameOf(long long value) const {
    return value >= 0 && value < Limit ? _names[value] : std::string_view();
}

std::optional<int> EnumNames::Find(std::string_view name) const {
    const auto found = std::ranges::find(_names, name);
    // An empty name would otherwise match the first unnamed value.
    if (name.empty() || found == _names.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - _names.begin());
}

int EnumNames::First() const {
    const auto found = std::ranges::find_if(_names, [](std::string_view name) { return !name.empty(); });
    return found == _names.end() ? 0 : static_cast<int>(found - _names.begin());
}

} // namespace kovar
