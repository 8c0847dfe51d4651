#pragma once

// A record is a plain struct that lists its fields once. Its MessagePack and JSON forms both follow from that list.
//
//     struct Feedback {
//         std::optional<std::string> Email;
//         int Stars = 5;
//         std::vector<std::string> Tags;
//
//         KOVAR_FIELDS(AtKey<1>, Email, Stars, AtKey<4>, Tags)
//     };
//
//     MessagePack   [nil, Email, Stars, nil, Tags]              see message_pack.h
//     JSON          {"Email": null, "Stars": 5, "Tags": []}     see json_record.h
//
// Keys count up from 0 as an enumeration's values do, and AtKey<N> skips ahead. A field may be:
//
//     bool, an integer, float, double, a scoped enumeration
//     std::string, Bytes, Decimal, Timestamp, EmbeddedDocument, and any class with ToString and Parse (Guid)
//     another record; std::vector, std::array, AppendingList, OrderedMap or std::map (keyed by text) of any of these
//     std::optional or std::shared_ptr of any of these
//
// Only the last two can hold nil. A plain text, list or map reads nil as empty, so use std::optional wherever a peer or
// a hash can tell the two apart. Specialise Codec (codec.h) for anything else.
//
// This header is all that a record's own header needs; no code is made for a record until something serialises it.

#include "engine/core/bytes.h"
#include "engine/core/ticks.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#define KOVAR_FIELDS(...)                                                                                              \
    void ListFields(auto& list) {                                                                                      \
        list.Add(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__);                                                             \
    }

/// The fields of `Base`, and then these. Keys go on from the base's last.
#define KOVAR_DERIVED_FIELDS(Base, ...)                                                                                \
    void ListFields(auto& list) {                                                                                      \
        Base::ListFields(list);                                                                                        \
        list.Add(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__);                                                             \
    }

namespace kovar {

struct NextKey {
    int Value;
};

/// In a field list: the MessagePack key of the next field. Keys must ascend.
template <int Value>
inline constexpr NextKey AtKey{Value};

/// A text that may be nil, which is not the same as empty.
using NullableString = std::optional<std::string>;

/// A UTC date-time that travels as one: the timestamp extension in MessagePack, ISO 8601 text in JSON.
struct Timestamp {
    Ticks Value = 0;

    auto operator<=>(const Timestamp&) const = default;
};

/// The serialised form of another record. It travels as bytes, unless JsonStyle::EmbedDocuments nests it.
struct EmbeddedDocument : Bytes {
    EmbeddedDocument() = default;
    EmbeddedDocument(Bytes bytes) : Bytes(std::move(bytes)) {}
};

/// A list to which reading into an existing record adds. Every other list is replaced.
template <class T>
struct AppendingList : std::vector<T> {
    using std::vector<T>::vector;
};

/// Malformed input, or a value that does not fit its field. The message names the field: "Teams[2].Score: ...".
class SerializationError : public std::exception {
public:
    explicit SerializationError(std::string reason) : _reason(reason), _message(std::move(reason)) {}

    const char* what() const noexcept override { return _message.c_str(); }

    /// Called on the way out of each enclosing field or element.
    void PrependField(std::string_view name);
    void PrependIndex(std::size_t index);

private:
    std::string _reason;
    std::string _path;
    std::string _message;
};

} // namespace kovar
