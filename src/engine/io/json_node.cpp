#include "engine/io/json_node.h"

#include "engine/io/value_stream.h"

#include <nlohmann/json.hpp>

namespace kovar {
namespace {

/// Builds nodes from the parser's events. The library's own tree would lose the digits of decimals, bound no depth,
/// and take quadratic time to keep members in order.
class JsonTreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonNode Root;

    bool null() override { return AddScalar(Kinds::Null, ""); }
    bool boolean(bool value) override { return AddScalar(Kinds::Bool, value ? "True" : "False"); }
    bool number_integer(number_integer_t value) override { return AddScalar(Kinds::Number, std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return AddScalar(Kinds::Number, std::to_string(value)); }
    bool number_float(number_float_t, const string_t& text) override { return AddScalar(Kinds::Number, text); }
    bool string(string_t& text) override { return AddScalar(Kinds::String, text); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Open(Kinds::Object); }
    bool start_array(std::size_t) override { return Open(Kinds::Array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        _name = name;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        // What follows the position quotes the input, which may be long, or secret.
        const std::string_view message = error.what();
        const std::string_view reason = message.substr(message.find("] ") + 2);
        throw SerializationError(std::string(reason.substr(0, reason.find("; last read")).substr(0, 200)));
    }

private:
    using Kinds = JsonNode::Kinds;

    JsonNode& Add(Kinds kind) {
        JsonNode& node = _open.empty() ? Root : _open.back()->Children.emplace_back();
        node.Kind = kind;
        node.Name = std::exchange(_name, {});
        return node;
    }

    bool AddScalar(Kinds kind, std::string text) {
        Add(kind).Text = std::move(text);
        return true;
    }

    bool Open(Kinds kind) {
        if (_open.size() == MaxRecordDepth) {
            throw SerializationError("nested too deeply");
        }
        _open.push_back(&Add(kind));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    std::vector<JsonNode*> _open;
    std::string _name;
};

} // namespace

JsonNode JsonNode::Parse(std::string_view json) {
    if (json.size() > MaxTextSize) {
        throw SerializationError("the document is too large");
    }
    JsonTreeBuilder builder;
    constexpr bool nothingMayFollow = true;
    constexpr bool allowComments = true;
    nlohmann::json::sax_parse(json, &builder, nlohmann::json::input_format_t::json, nothingMayFollow, allowComments);
    return std::move(builder.Root);
}

const JsonNode& JsonNode::operator[](std::string_view name) const {
    static const JsonNode missing;
    const auto found =
        std::find_if(Children.rbegin(), Children.rend(), [&](auto& child) { return child.Name == name; });
    return Kind == Kinds::Object && found != Children.rend() ? *found : missing;
}

} // namespace kovar
