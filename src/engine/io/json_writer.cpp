#include "engine/io/base64.h"
#include "engine/io/iso_time.h"
#include "engine/io/json_record.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace kovar {
namespace {

std::string QuotedForJson(std::string_view text) {
    constexpr int compact = -1;
    constexpr bool asciiOnly = false;
    return nlohmann::json(text).dump(compact, ' ', asciiOnly, nlohmann::json::error_handler_t::replace);
}

class JsonWriter final : public ValueWriter {
public:
    explicit JsonWriter(const JsonStyle& style) : _style(style) {}

    std::string Finish() { return std::move(_text); }

    void WriteNil() override { WriteToken("null", true); }
    void WriteBool(bool value) override { WriteToken(value ? "true" : "false", !value); }
    void WriteSigned(std::int64_t value) override { WriteToken(std::to_string(value), value == 0); }
    void WriteUnsigned(std::uint64_t value) override { WriteToken(std::to_string(value), value == 0); }
    void WriteFloat(float value) override { WriteReal(value); }
    void WriteDouble(double value) override { WriteReal(value); }
    void WriteDecimal(const Decimal& value) override { WriteToken(value.ToString(), value == 0); }
    void WriteText(std::string_view text) override { WriteToken(QuotedForJson(text)); }
    void WriteBytes(ByteView bytes) override { WriteText(ToBase64(bytes)); }
    void WriteTimestamp(Timestamp time) override { WriteToken(QuotedForJson(ToIsoTime(time.Value)), time.Value == 0); }

    void WriteEnum(std::int64_t value, const EnumNames& names) override {
        const std::string_view name = _style.EnumsByName ? names.NameOf(value) : "";
        WriteToken(name.empty() ? std::to_string(value) : QuotedForJson(name), value == 0);
    }

    void WriteDocument(ByteView document) override {
        if (!_style.EmbedDocuments) {
            WriteBytes(document);
        } else {
            WriteNode(document.empty() ? JsonNode() : JsonNode::Parse(AsText(document)));
        }
    }

    void WriteRecord(const RecordLayout& layout, const void* record) override {
        Open("{");
        if (_style.TypeName) {
            WriteKey("$type");
            WriteText(_style.TypeName(layout.Type));
        }
        for (const RecordField& field : layout.Fields) {
            WriteKey(field.Name);
            _mayOmit = _style.OmitZeros;
            field.Write(*this, record);
        }
        Close('}');
    }

    void BeginList(std::size_t) override { Open("["); }
    void EndList() override { Close(']'); }
    void BeginMap(std::size_t) override { Open("{"); }
    void WriteKey(std::string_view key) override { _key = QuotedForJson(key); }
    void EndMap() override { Close('}'); }

    void WriteNode(const JsonNode& node) {
        using Kinds = JsonNode::Kinds;
        switch (node.Kind) {
        case Kinds::Null: WriteNil(); break;
        case Kinds::Bool: WriteBool(node.Text == "True"); break;
        case Kinds::Number: WriteToken(node.Text); break;
        case Kinds::String: WriteText(node.Text); break;
        case Kinds::Array:
        case Kinds::Object: WriteChildren(node, node.Kind == Kinds::Object); break;
        }
    }

private:
    void WriteChildren(const JsonNode& node, bool named) {
        Open(named ? "{" : "[");
        for (const JsonNode& child : node.Children) {
            if (named) {
                WriteKey(child.Name);
            }
            WriteNode(child);
        }
        Close(named ? '}' : ']');
    }

    /// With the fewest digits that read back as the same value.
    template <class Real>
    void WriteReal(Real value) {
        if (!std::isfinite(value)) {
            WriteText(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
            return;
        }
        const std::string digits = fmt::format("{}", value);
        WriteToken(digits.find_first_of(".e") == std::string::npos ? digits + ".0" : digits, value == 0);
    }

    void WriteToken(std::string_view token, bool isZero = false) {
        const std::string key = std::exchange(_key, {});
        if (std::exchange(_mayOmit, false) && isZero) {
            return;
        }
        if (_depth > 0) {
            _text += _isEmpty ? "" : ",";
            BreakLine();
        }
        if (!key.empty()) {
            _text += key + (_style.Indented ? ": " : ":");
        }
        _text += token;
        _isEmpty = false;
    }

    void Open(std::string_view bracket) {
        WriteToken(bracket);
        ++_depth;
        _isEmpty = true;
    }

    void Close(char bracket) {
        --_depth;
        if (!std::exchange(_isEmpty, false)) {
            BreakLine();
        }
        _text += bracket;
    }

    void BreakLine() {
        if (_style.Indented) {
            _text += '\n';
            _text.append(2 * _depth, ' ');
        }
    }

    const JsonStyle& _style;
    std::string _text;
    /// The name of the coming value, held back until it is known that the value is written.
    std::string _key;
    bool _mayOmit = false;
    /// Whether the innermost open object or array has nothing in it yet.
    bool _isEmpty = true;
    std::size_t _depth = 0;
};

} // namespace

std::string ToJson(ConstValueRef value, const JsonStyle& style) {
    JsonWriter writer(style);
    value.Write(writer);
    return writer.Finish();
}

std::string JsonText(const JsonNode& node, const JsonStyle& style) {
    JsonWriter writer(style);
    writer.WriteNode(node);
    return writer.Finish();
}

} // namespace kovar
