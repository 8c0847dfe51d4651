#include "engine/core/strings.h"
#include "engine/io/base64.h"
#include "engine/io/iso_time.h"
#include "engine/io/json_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kovar {
namespace {

using Kinds = JsonNode::Kinds;
using Strings::EqualsIgnoreCase;

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text.remove_prefix(text.starts_with('+') ? 1 : 0);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// Some writers give a whole number a fraction or an exponent.
template <class Integer>
std::optional<Integer> ParseWholeNumber(std::string_view text) {
    if (const auto value = ParseNumber<Integer>(text)) {
        return value;
    }
    constexpr double exactLimit = 1LL << 53;
    const auto real = ParseNumber<double>(text);
    const bool fits = real && *real == std::trunc(*real) && std::abs(*real) <= exactLimit &&
                      (std::is_signed_v<Integer> || *real >= 0);
    return fits ? std::optional(static_cast<Integer>(*real)) : std::nullopt;
}

template <class T>
T Required(std::optional<T> value, const char* description) {
    if (!value) {
        throw SerializationError(std::string("expected ") + description);
    }
    return std::move(*value);
}

const RecordField* FindField(const RecordLayout& layout, std::string_view name) {
    auto found = std::ranges::find(layout.Fields, name, &RecordField::Name);
    if (found == layout.Fields.end()) {
        found = std::ranges::find_if(layout.Fields, [&](auto& field) { return EqualsIgnoreCase(field.Name, name); });
    }
    return found == layout.Fields.end() ? nullptr : &*found;
}

/// Reads one node. Each child gets a reader of its own.
class JsonReader final : public ValueReader {
public:
    JsonReader(const JsonNode& node, const JsonRules& rules) : _node(node), _rules(rules) {}

    bool TakeNil() override { return _node.IsNull(); }

    bool ReadBool() override {
        const std::string_view text = Scalar("true or false");
        if (EqualsIgnoreCase(text, "true") || EqualsIgnoreCase(text, "false")) {
            return EqualsIgnoreCase(text, "true");
        }
        return Required(ParseNumber<int>(NumberText()), "true or false") != 0;
    }

    std::int64_t ReadSigned() override { return Required(ParseWholeNumber<std::int64_t>(NumberText()), "an integer"); }

    std::uint64_t ReadUnsigned() override {
        return Required(ParseWholeNumber<std::uint64_t>(NumberText()), "an integer of 0 or more");
    }

    std::int64_t ReadEnum(const EnumNames& names) override {
        const std::string_view text = Scalar("a name or a number");
        if (text.empty() && _rules.SheetCells) {
            return names.First();
        }
        if (const auto value = names.Find(text)) {
            return *value;
        }
        for (int value = 0; value < EnumNames::Limit && !_rules.SheetCells && !text.empty(); ++value) {
            if (EqualsIgnoreCase(names.NameOf(value), text)) {
                return value;
            }
        }
        return Required(ParseNumber<std::int64_t>(text), "a member of the enumeration");
    }

    float ReadFloat() override { return Required(ParseNumber<float>(NumberText()), "a number"); }
    double ReadDouble() override { return Required(ParseNumber<double>(NumberText()), "a number"); }
    std::string_view ReadText() override { return Scalar("a text"); }
    Bytes ReadBytes() override { return Required(FromBase64(Scalar("Base64")), "Base64"); }
    Timestamp ReadTimestamp() override { return {Required(ParseIsoTime(Scalar("a date")), "an ISO 8601 date")}; }

    Bytes ReadDocument() override {
        if (!_rules.EmbedDocuments) {
            return ReadBytes();
        }
        if (_node.Kind != Kinds::Object) {
            throw SerializationError("Unexpected token!");
        }
        const std::string text = JsonText(_node);
        return {text.begin(), text.end()};
    }

    void ReadRecord(const RecordLayout& layout, void* record) override {
        for (const JsonNode& member : Children(Kinds::Object, "an object")) {
            if (const RecordField* field = FindField(layout, member.Name)) {
                JsonReader reader(member, _rules);
                field->Read(reader, record);
            } else if (_rules.RejectUnknownMembers) {
                ReadAtField(member.Name, [] { throw SerializationError("there is no such field"); });
            }
        }
    }

    void ReadList(void* list, ReadElement readElement) override {
        std::size_t index = 0;
        for (const JsonNode& element : Children(Kinds::Array, "an array")) {
            JsonReader reader(element, _rules);
            ReadAtIndex(index++, [&] { readElement(reader, list, {}); });
        }
    }

    void ReadMap(void* map, ReadElement readEntry) override {
        // Some writers cannot tell an empty map from an empty list.
        if (_node.Kind == Kinds::Array) {
            if (!_node.Children.empty()) {
                throw SerializationError("Non-empty JSON array does not make a valid Dictionary!");
            }
            return;
        }
        for (const JsonNode& member : Children(Kinds::Object, "an object")) {
            JsonReader reader(member, _rules);
            ReadAtField(member.Name, [&] { readEntry(reader, map, member.Name); });
        }
    }

    bool Merges() const override { return true; }

private:
    std::string_view Scalar(const char* description) const {
        const bool isScalar = _node.Kind == Kinds::Bool || _node.Kind == Kinds::Number || _node.Kind == Kinds::String;
        return Required(isScalar ? std::optional<std::string_view>(_node.Text) : std::nullopt, description);
    }

    std::string_view NumberText() const {
        const std::string_view text = Scalar("a number");
        return text.empty() && _rules.SheetCells ? "0" : text;
    }

    std::span<const JsonNode> Children(Kinds kind, const char* description) const {
        return Required(_node.Kind == kind ? std::optional(std::span(_node.Children)) : std::nullopt, description);
    }

    const JsonNode& _node;
    const JsonRules& _rules;
};

} // namespace

void PopulateFromJson(const JsonNode& node, ValueRef target, const JsonRules& rules) {
    JsonReader reader(node, rules);
    target.Read(reader);
}

void PopulateFromJson(std::string_view json, ValueRef target, const JsonRules& rules) {
    PopulateFromJson(JsonNode::Parse(json), target, rules);
}

} // namespace kovar
