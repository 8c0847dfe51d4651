/*
 * Chooses at compile time how a C++ type is written and read, by specialising Codec on the type or
 * on what it can do. Containers and nullable types call the Codec of their element, so support
 * nests. OperationsOf turns a Codec into plain function pointers, which lets ConstValueRef,
 * ValueRef and the record layouts handle values without knowing their type. A record supplies just
 * ListFields; LayoutOf runs it once on a prototype and keeps the resulting layout for all later
 * reads and writes.
 */
#pragma once

// How each type of field maps onto a ValueWriter and a ValueReader.

#include "engine/core/decimal.h"
#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"
#include "engine/io/value_stream.h"

#include <array>
#include <limits>
#include <memory>

namespace kovar {

/// A specialisation has `static void Write(ValueWriter&, const T&)` and `static void Read(ValueReader&, T&)`.
template <class T>
struct Codec;

// Declared early because the Record concept, and through it ZeroValue, needs the name before the
// class can be defined.
class RecordLayoutBuilder;

template <class T>
concept Record = requires(T& record, RecordLayoutBuilder& builder) { record.ListFields(builder); };

template <class T>
const RecordLayout& LayoutOf();

namespace detail {

[[noreturn]] void ThrowOutOfRange();
[[noreturn]] void ThrowNotA(TypeId type);
[[noreturn]] void ThrowWrongLength(std::size_t expected);
[[noreturn]] void ThrowRepeatedKey();

// A bare cast would wrap: 300 would turn into 44 in an 8-bit unsigned field. Here it throws
// instead.
template <class Integer, class Wide>
Integer Narrowed(Wide value) {
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) {
        ThrowOutOfRange();
    }
    return static_cast<Integer>(value);
}

// Records are cleared field by field, because T() would bring back their default member
// initialisers: a field declared as `= 5` would become 5, not 0.
template <class T>
void ZeroValue(void* value) {
    if constexpr (Record<T>) {
        for (const RecordField& field : LayoutOf<T>().Fields) {
            field.Zero(value);
        }
    } else {
        *static_cast<T*>(value) = T();
    }
}

} // namespace detail

// One constant table for each type. The entries are positional, so their order must match the
// members of ValueOperations. The lambdas capture nothing, which is what lets them become function
// pointers.
template <class T>
inline constexpr ValueOperations OperationsOf{
    [](ValueWriter& writer, const void* value) { Codec<T>::Write(writer, *static_cast<const T*>(value)); },
    [](ValueReader& reader, void* value) { Codec<T>::Read(reader, *static_cast<T*>(value)); },
    &detail::ZeroValue<T>,
};

/// Any serialisable value with its type erased. It only points at the value.
struct ConstValueRef {
    template <class T>
    ConstValueRef(const T& value) : Address(&value), Operations(&OperationsOf<T>) {}

    void Write(ValueWriter& writer) const { Operations->Write(writer, Address); }

    const void* Address;
    const ValueOperations* Operations;
};

// The constraint keeps the constructor template from taking part when a non-const ValueRef is
// copied. It would be a better match than the copy constructor, and the new reference would point
// at the old reference instead of at its value.
struct ValueRef {
    template <class T>
        requires(!std::is_same_v<std::remove_const_t<T>, ValueRef>)
    ValueRef(T& value) : Address(&value), Operations(&OperationsOf<T>) {}

    void Read(ValueReader& reader) const { Operations->Read(reader, Address); }

    void* Address;
    const ValueOperations* Operations;
};

/// What a field list is shown to, once for each type of record, to learn where the fields lie.
class RecordLayoutBuilder {
public:
    // `prototype` must be the same object whose ListFields is then called with this builder.
    RecordLayoutBuilder(TypeId type, const void* prototype) : _layout{type}, _prototype(prototype) {}

    // The fold visits the entries from left to right, in the order they were passed. `names` is
    // merely viewed, so its text must outlive the call.
    template <class... Entries>
    void Add(std::string_view names, Entries&... entries) {
        _names = names;
        (AddEntry(entries), ...);
    }

    // Moves the layout out, so a builder is good for one layout.
    RecordLayout Finish() { return std::move(_layout); }

private:
    // A NextKey binds here directly; other entries need the conversion to ValueRef and so reach
    // the overload below.
    void AddEntry(const NextKey& key);
    void AddEntry(ValueRef field);
    std::string_view TakeName();

    RecordLayout _layout;
    const void* _prototype;
    std::string_view _names;
    int _nextKey = 0;
};

template <class T>
const RecordLayout& LayoutOf() {
    // Built on first use, and just once even if several threads ask together. The prototype is
    // gone when the lambda returns, so nothing in the layout may still be used to reach it. T must
    // be default constructible.
    static const RecordLayout layout = [] {
        T prototype{};
        RecordLayoutBuilder builder(TypeId::Of<T>(), &prototype);
        prototype.ListFields(builder);
        return builder.Finish();
    }();
    return layout;
}

template <Record T>
struct Codec<T> {
    static void Write(ValueWriter& writer, const T& record) { writer.WriteRecord(LayoutOf<T>(), &record); }
    static void Read(ValueReader& reader, T& record) { reader.ReadRecord(LayoutOf<T>(), &record); }
};

template <std::signed_integral T>
struct Codec<T> {
    static void Write(ValueWriter& writer, T value) { writer.WriteSigned(value); }
    static void Read(ValueReader& reader, T& value) { value = detail::Narrowed<T>(reader.ReadSigned()); }
};

template <std::unsigned_integral T>
struct Codec<T> {
    static void Write(ValueWriter& writer, T value) { writer.WriteUnsigned(value); }
    static void Read(ValueReader& reader, T& value) { value = detail::Narrowed<T>(reader.ReadUnsigned()); }
};

/// A number that is no member is read as it is: a newer peer may know more members.
template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Write(ValueWriter& writer, T value) {
        writer.WriteEnum(static_cast<std::int64_t>(value), EnumNames::Of<T>());
    }
    static void Read(ValueReader& reader, T& value) {
        // The check is against the underlying type, not the members: in an enum over uint8_t, an
        // unknown 9 is kept while 300 throws.
        value = static_cast<T>(detail::Narrowed<std::underlying_type_t<T>>(reader.ReadEnum(EnumNames::Of<T>())));
    }
};

// Parse must return something that can be dereferenced, and tested as a condition by the Codec
// below, such as an optional.
template <class T>
concept HasTextForm = requires(const T& value, std::string_view text) {
    value.ToString();
    *T::Parse(text);
};

template <class T>
    requires(HasTextForm<T> && !Record<T>)
struct Codec<T> {
    static void Write(ValueWriter& writer, const T& value) {
        // Only writing treats Decimal apart. Reading goes through ReadText and Parse as for the
        // others, so ReadText must be able to deliver what WriteDecimal wrote.
        if constexpr (std::is_same_v<T, Decimal>) {
            writer.WriteDecimal(value);
        } else {
            writer.WriteText(value.ToString());
        }
    }
    static void Read(ValueReader& reader, T& value) {
        const auto parsed = T::Parse(reader.ReadText());
        if (!parsed) {
            detail::ThrowNotA(TypeId::Of<T>());
        }
        value = *parsed;
    }
};

// bool also satisfies std::unsigned_integral; this full specialisation takes precedence over that
// partial one.
template <>
struct Codec<bool> {
    static void Write(ValueWriter& writer, bool value) { writer.WriteBool(value); }
    static void Read(ValueReader& reader, bool& value) { value = reader.ReadBool(); }
};

template <>
struct Codec<float> {
    static void Write(ValueWriter& writer, float value) { writer.WriteFloat(value); }
    static void Read(ValueReader& reader, float& value) { value = reader.ReadFloat(); }
};

template <>
struct Codec<double> {
    static void Write(ValueWriter& writer, double value) { writer.WriteDouble(value); }
    static void Read(ValueReader& reader, double& value) { value = reader.ReadDouble(); }
};

template <>
struct Codec<Timestamp> {
    static void Write(ValueWriter& writer, Timestamp time) { writer.WriteTimestamp(time); }
    static void Read(ValueReader& reader, Timestamp& time) { time = reader.ReadTimestamp(); }
};

template <>
struct Codec<std::string> {
    static void Write(ValueWriter& writer, const std::string& text) { writer.WriteText(text); }
    // TakeNil has to be asked before the value is read. Here a nil means empty, as it does for
    // bytes, documents, lists and maps.
    static void Read(ValueReader& reader, std::string& text) { text = reader.TakeNil() ? "" : reader.ReadText(); }
};

template <>
struct Codec<Bytes> {
    static void Write(ValueWriter& writer, const Bytes& bytes) { writer.WriteBytes(bytes); }
    static void Read(ValueReader& reader, Bytes& bytes) { bytes = reader.TakeNil() ? Bytes() : reader.ReadBytes(); }
};

template <>
struct Codec<EmbeddedDocument> {
    static void Write(ValueWriter& writer, const EmbeddedDocument& document) { writer.WriteDocument(document); }
    static void Read(ValueReader& reader, EmbeddedDocument& document) {
        document = reader.TakeNil() ? Bytes() : reader.ReadDocument();
    }
};

template <class Nullable, class T>
struct NullableCodec {
    static void Write(ValueWriter& writer, const Nullable& value) {
        value ? Codec<T>::Write(writer, *value) : writer.WriteNil();
    }
    static void Read(ValueReader& reader, Nullable& value) {
        if (reader.TakeNil()) {
            value.reset();
            return;
        }
        // A value that is already there is read into, not replaced. For a shared_ptr this means
        // that every other holder of the object sees the change, whereas a nil merely lets go of
        // this one reference.
        if (!value) {
            if constexpr (std::is_same_v<Nullable, std::shared_ptr<T>>) {
                value = std::make_shared<T>();
            } else {
                value = T();
            }
        }
        Codec<T>::Read(reader, *value);
    }
};

template <class T>
struct Codec<std::optional<T>> : NullableCodec<std::optional<T>, T> {};

template <class T>
struct Codec<std::shared_ptr<T>> : NullableCodec<std::shared_ptr<T>, T> {};

template <class T>
struct ListWriter {
    static void Write(ValueWriter& writer, std::span<const T> list) {
        writer.BeginList(list.size());
        for (const T& element : list) {
            Codec<T>::Write(writer, element);
        }
        writer.EndList();
    }
};

// `Appends` matters only while the reader merges: [1, 2] followed by an incoming [3] then becomes
// [1, 2, 3]. In all other cases the incoming list replaces the old one, and a nil clears it even
// when merging.
template <class T, bool Appends>
struct ListCodec : ListWriter<T> {
    static void Read(ValueReader& reader, std::vector<T>& list) {
        if (reader.TakeNil()) {
            list.clear();
            return;
        }
        // Aside, so that a list with a bad element leaves the old one whole.
        std::vector<T> elements;
        // The target travels as a void pointer because the callback captures nothing. Each element
        // is created first and then read in place; its key is of no use in a list.
        reader.ReadList(&elements, [](ValueReader& from, void* target, std::string_view) {
            Codec<T>::Read(from, static_cast<std::vector<T>*>(target)->emplace_back());
        });
        if constexpr (Appends) {
            if (reader.Merges()) {
                elements.insert(elements.begin(), list.begin(), list.end());
            }
        }
        list = std::move(elements);
    }
};

template <class T>
struct Codec<std::vector<T>> : ListCodec<T, false> {};

template <class T>
struct Codec<AppendingList<T>> : ListCodec<T, true> {};

template <class T, std::size_t Length>
struct Codec<std::array<T, Length>> : ListWriter<T> {
    static void Read(ValueReader& reader, std::array<T, Length>& array) {
        std::vector<T> elements;
        ListCodec<T, false>::Read(reader, elements);
        // A nil leaves `elements` empty, so it throws too unless Length is 0. The array is
        // untouched until the length has been checked.
        if (elements.size() != Length) {
            detail::ThrowWrongLength(Length);
        }
        std::move(elements.begin(), elements.end(), array.begin());
    }
};

template <class Map, class T>
struct MapCodec {
    static void Write(ValueWriter& writer, const Map& map) {
        writer.BeginMap(map.size());
        for (const auto& [key, value] : map) {
            writer.WriteKey(key);
            Codec<T>::Write(writer, value);
        }
        writer.EndMap();
    }
    static void Read(ValueReader& reader, Map& map) {
        const bool isNil = reader.TakeNil();
        // Merging keeps the old entries, but a nil empties the map in either mode. Entries are
        // then read straight into it, unlike a list's, so an error part way leaves those already
        // read.
        if (isNil || !reader.Merges()) {
            map = Map();
        }
        if (!isNil) {
            reader.ReadMap(&map, &ReadEntry);
        }
    }

private:
    static void ReadEntry(ValueReader& reader, void* target, std::string_view key) {
        Map& map = *static_cast<Map*>(target);
        // Must be taken before operator[], which inserts a missing key. If the size did not grow,
        // the key was there already: without merging the map began empty, so the input itself
        // repeats it, as in {"a": 1, "a": 2}. While merging, the existing value is read over.
        const std::size_t countBefore = map.size();
        T& value = map[std::string(key)];
        if (map.size() == countBefore && !reader.Merges()) {
            detail::ThrowRepeatedKey();
        }
        Codec<T>::Read(reader, value);
    }
};

template <class T>
struct Codec<OrderedMap<T>> : MapCodec<OrderedMap<T>, T> {};

// Less decides which keys are the same: under one that ignores case, "a" and "A" count as
// repeated.
template <class T, class Less>
struct Codec<std::map<std::string, T, Less>> : MapCodec<std::map<std::string, T, Less>, T> {};

} // namespace kovar
