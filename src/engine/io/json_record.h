#pragma once

// Records (record.h) as JSON: an object with a member for each field, named as the field is.
//
// Bytes are Base64, a Timestamp is ISO 8601 in UTC, a Decimal and an enumeration are numbers.
//
// Reading fills an existing value. A field that the document does not name keeps what it held; nested records and maps
// merge; lists are replaced, an AppendingList excepted. Names match exactly or else without regard to case, and unknown
// members are ignored. A number may come as a string and a text as a number, an enumeration by its member's name.

#include "engine/io/codec.h"
#include "engine/io/json_node.h"

namespace kovar {

struct JsonStyle {
    /// One member a line, two spaces a level.
    bool Indented = false;
    /// Leaves out fields that are null, false, 0 or the zero date.
    bool OmitZeros = false;
    bool EnumsByName = false;
    /// An EmbeddedDocument holds JSON text, and is written as the object that it is.
    bool EmbedDocuments = false;
    /// If set, every record begins with the member "$type".
    std::string (*TypeName)(TypeId record) = nullptr;
};

struct JsonRules {
    /// The values are cells of a sheet: an empty string stands for 0 or an enumeration's first member, and a member's
    /// name must match in case too.
    bool SheetCells = false;
    bool EmbedDocuments = false;
    /// For files that are written by hand, where an unknown member is a slip of the pen.
    bool RejectUnknownMembers = false;
};

/// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
std::string ToJson(ConstValueRef value, const JsonStyle& style = {});
std::string JsonText(const JsonNode& node, const JsonStyle& style = {});

/// Throws SerializationError; fields before the bad one have been set by then.
void PopulateFromJson(const JsonNode& node, ValueRef target, const JsonRules& rules = {});
void PopulateFromJson(std::string_view json, ValueRef target, const JsonRules& rules = {});

/// `json` is text or a JsonNode.
template <class T, class Source>
T FromJson(const Source& json, const JsonRules& rules = {}) {
    T value{};
    PopulateFromJson(json, value, rules);
    return value;
}

} // namespace kovar
