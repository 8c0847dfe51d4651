#pragma once

#include <functional>

namespace kovar {

/// Equality and a hash, made of functions. One object serves an unordered container in both roles.
template <class T>
class FuncEqualityComparer {
public:
    explicit FuncEqualityComparer(
        std::function<bool(const T&, const T&)> comparer,
        std::function<int(const T&)> hash = [](const T&) { return 0; })
        : _comparer(std::move(comparer)), _hash(std::move(hash)) {}

    bool Equals(const T& x, const T& y) const { return _comparer(x, y); }
    int GetHashCode(const T& value) const { return _hash(value); }

    bool operator()(const T& x, const T& y) const { return Equals(x, y); }
    std::size_t operator()(const T& value) const { return GetHashCode(value); }

private:
    std::function<bool(const T&, const T&)> _comparer;
    std::function<int(const T&)> _hash;
};

} // namespace kovar
