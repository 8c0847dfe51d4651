#pragma once

#include "sharedlogic/core/observable.h"

namespace kovar {

/// A view of one value of a module's state that screens can follow. It holds no value of its own, and notices a
/// change only through Set or NotifySubscribers. Followers are told at once, in the middle of the command.
template <class T>
class StatePropertyBinding : public Observable<StatePropertyBinding<T>, T> {
public:
    /// Without a setter, writes change nothing.
    explicit StatePropertyBinding(
        std::function<T()> getter, std::function<void(const T&)> setter = [](const T&) {})
        : _getter(std::move(getter)), _setter(std::move(setter)) {}

    /// A view of a field, which must outlive the binding.
    explicit StatePropertyBinding(T* field)
        : StatePropertyBinding([field] { return *field; }, [field](const T& value) { *field = value; }) {}

    T Value() const { return _getter(); }

    /// For the module alone: a change made outside a command never reaches the backend.
    void Set(const T& value) {
        if (!this->AreEqual(value, Value())) {
            _setter(value);
            NotifySubscribers();
        }
    }

    void NotifySubscribers() { this->OnPropertyChanged.Raise(Value()); }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
};

} // namespace kovar
