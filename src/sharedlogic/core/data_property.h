#pragma once

#include "sharedlogic/core/observable.h"

namespace kovar {

/// A value that can be followed. Hold a definition's row as a pointer, which compares by identity.
template <class T>
class DataProperty : public Observable<DataProperty<T>, T> {
public:
    DataProperty() = default;
    explicit DataProperty(T initial) : _value(std::move(initial)) {}

    const T& Value() const { return _value; }

    /// Tells the followers, unless the value is the same.
    void Set(T value) {
        if (!this->AreEqual(value, _value)) {
            _value = value;
            this->OnPropertyChanged.Raise(value);
        }
    }

private:
    T _value{};
};

} // namespace kovar
