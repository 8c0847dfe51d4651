#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>
#include <vector>

namespace kovar {

/// A list of fixed capacity that keeps the newest items. Index 0 is the oldest. A bad index throws std::out_of_range.
template <class T>
class RingBuffer {
public:
    /// Throws std::logic_error once the buffer has changed under it.
    class Iterator {
    public:
        explicit Iterator(const RingBuffer& buffer) : _buffer(&buffer), _version(buffer._version) {}

        const T& operator*() const {
            if (_version != _buffer->_version) {
                throw std::logic_error("Collection changed");
            }
            return (*_buffer)[_index];
        }
        void operator++() { ++_index; }
        bool operator==(std::default_sentinel_t) const { return _index >= _buffer->_count; }

    private:
        const RingBuffer* _buffer;
        std::int64_t _version;
        int _index = 0;
    };

    explicit RingBuffer(int capacity) {
        if (capacity < 1) {
            throw std::invalid_argument("capacity: Must be greater than zero");
        }
        _buffer.resize(capacity);
    }

    int Capacity() const { return static_cast<int>(_buffer.size()); }
    int Count() const { return _count; }
    bool IsFull() const { return _count == Capacity(); }

    const T& operator[](int index) const { return _buffer[SlotOf(Checked(index, _count))]; }
    /// Inserts: it does not replace the item at `index`.
    void Set(int index, T item) { Insert(index, std::move(item)); }

    /// A full buffer drops its oldest item.
    void Add(T item) {
        At(_count) = std::move(item);
        if (IsFull()) {
            _oldest = SlotOf(1);
        } else {
            ++_count;
        }
        ++_version;
    }

    /// A full buffer drops its newest item, except that inserting at the end is Add.
    void Insert(int index, T item) {
        if (Checked(index, _count + 1) == _count) {
            Add(std::move(item));
            return;
        }
        _count = std::min(_count + 1, Capacity());
        for (int i = _count - 1; i > index; --i) {
            At(i) = std::move(At(i - 1));
        }
        At(index) = std::move(item);
        ++_version;
    }

    void RemoveAt(int index) {
        for (int i = Checked(index, _count) + 1; i < _count; ++i) {
            At(i - 1) = std::move(At(i));
        }
        At(--_count) = T();
        ++_version;
    }

    /// Whether there was such an item.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }

    void Clear() {
        std::ranges::fill(_buffer, T());
        _oldest = _count = 0;
        ++_version;
    }

    /// -1 if there is none. NaN finds NaN.
    int IndexOf(const T& item) const {
        for (int i = 0; i < _count; ++i) {
            const T& held = (*this)[i];
            if (held == item || (held != held && item != item)) {
                return i;
            }
        }
        return -1;
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void CopyTo(std::span<T> array, int arrayIndex) const {
        for (const T& item : *this) {
            array[Checked(arrayIndex++, static_cast<int>(array.size()))] = item;
        }
    }

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    static int Checked(int index, int limit) {
        if (index < 0 || index >= limit) {
            throw std::out_of_range("Index was outside the bounds of the buffer");
        }
        return index;
    }

    int SlotOf(int index) const { return (_oldest + index) % Capacity(); }
    T& At(int index) { return _buffer[SlotOf(index)]; }

    std::vector<T> _buffer;
    int _oldest = 0;
    int _count = 0;
    std::int64_t _version = 0;
};

} // namespace kovar
