#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovar {

/// The names of an enumeration's members as the compiler spells them, so that no table repeats them.
/// Only the values 0 to `Limit` - 1 are known by name.
class EnumNames {
public:
    static constexpr int Limit = 128;

    template <class Enum>
    static const EnumNames& Of() {
        static const EnumNames names(SpellAll<Enum>(std::make_integer_sequence<int, Limit>()));
        return names;
    }

    /// Empty for a value that is no member.
    std::string_view NameOf(long long value) const;
    std::optional<int> Find(std::string_view name) const;
    /// The smallest value that has a name, or 0.
    int First() const;

private:
    explicit EnumNames(std::string_view signature);

    template <auto... Values>
    static constexpr std::string_view Spell() {
        return __PRETTY_FUNCTION__;
    }

    template <class Enum, int... Values>
    static constexpr std::string_view SpellAll(std::integer_sequence<int, Values...>) {
        return Spell<static_cast<Enum>(Values)...>();
    }

    std::vector<std::string_view> _names;
};

/// The member's name, or else its number.
template <class Enum>
std::string EnumName(Enum value) {
    const auto number = static_cast<long long>(value);
    const std::string_view name = EnumNames::Of<Enum>().NameOf(number);
    return name.empty() ? std::to_string(number) : std::string(name);
}

} // namespace kovar
