#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace kovar {

/// Names a function so that it can be found again: an (object, method) pair, or one particular closure.
class DelegateId {
public:
    /// Names nothing.
    DelegateId() = default;

    template <class Method>
    DelegateId(const void* object, Method method) : _object(object) {
        static_assert(sizeof method <= sizeof _function);
        std::memcpy(_function.data(), static_cast<const void*>(&method), sizeof method);
    }

    /// Equal only to its own copies.
    static DelegateId Unique();

    bool operator==(const DelegateId&) const = default;

private:
    const void* _object = nullptr;
    std::array<std::uintptr_t, 2> _function{};
};

template <class Signature>
class Delegate;

/// A std::function that can be compared. Two delegates made from the same method of the same object are equal; one
/// made from a closure equals only its copies. It does not keep the object alive.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Object, class Method>
        requires std::is_member_function_pointer_v<Method>
    Delegate(Object* object, Method method)
        : _call([object, method](Args... args) -> Result { return (object->*method)(std::forward<Args>(args)...); }),
          _id(object, method) {}

    template <class Closure>
        requires(!std::is_same_v<Closure, Delegate> && std::is_invocable_r_v<Result, Closure&, Args...>)
    Delegate(Closure closure) : _call(std::move(closure)), _id(DelegateId::Unique()) {}

    Result operator()(Args... args) const { return _call(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_call); }
    bool operator==(const Delegate& other) const { return _id == other._id; }

private:
    std::function<Result(Args...)> _call;
    DelegateId _id;
};

} // namespace kovar
