#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kovar {

/// A parsed JSON value. Most code reads records instead (json_record.h); look at nodes to learn which record a document
/// holds, or to pick a few members out of a foreign one.
struct JsonNode {
    enum class Kinds { Null, Bool, Number, String, Array, Object };

    static constexpr std::size_t MaxTextSize = 16 << 20;

    Kinds Kind = Kinds::Null;
    /// Its name in the object that holds it.
    std::string Name;
    /// A string's content, a number as it was written, "True" or "False".
    std::string Text;
    /// The elements or members, in the order written.
    std::vector<JsonNode> Children;

    /// Throws SerializationError, also beyond MaxTextSize and MaxRecordDepth. Comments are allowed.
    static JsonNode Parse(std::string_view json);

    /// The last member of that name; a null node if there is none, so that lookups can be chained.
    const JsonNode& operator[](std::string_view name) const;
    bool IsNull() const { return Kind == Kinds::Null; }
};

} // namespace kovar
