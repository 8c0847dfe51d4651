#pragma once

#include <compare>
#include <string_view>

namespace kovar {

namespace detail {

/// Cuts `X` out of a compiler-made signature that ends in "[T = X]".
constexpr std::string_view TemplateArgumentOf(std::string_view signature) {
    constexpr std::string_view marker = "T = ";
    const auto start = signature.find(marker) + marker.size();
    return signature.substr(start, signature.rfind(']') - start);
}

template <class T>
constexpr std::string_view NameOfType() {
    return TemplateArgumentOf(__PRETTY_FUNCTION__);
}

template <class T>
inline constexpr std::string_view TypeName = NameOfType<T>();

} // namespace detail

/// Identity and name of a type. Unlike `typeid` it works on a type that is only forward-declared.
class TypeId {
public:
    template <class T>
    static constexpr TypeId Of() {
        return TypeId(&detail::TypeName<T>);
    }

    /// With namespaces: "kovar::Gui".
    constexpr std::string_view FullName() const { return *_name; }

    /// Without namespaces: "Gui". Template arguments keep theirs.
    constexpr std::string_view Name() const {
        const auto colon = _name->rfind(':', _name->find('<'));
        return colon == std::string_view::npos ? *_name : _name->substr(colon + 1);
    }

    /// The order is arbitrary and differs between runs: good for lookups, not for iteration.
    constexpr auto operator<=>(const TypeId&) const = default;

private:
    constexpr explicit TypeId(const std::string_view* name) : _name(name) {}

    const std::string_view* _name;
};

} // namespace kovar
