/*
 * Turns records into bytes and back, as MessagePack or as JSON text, and chooses between the two
 * at each request by a flag kept per engine.
 */
#include "sharedlogic/core/serializer.h"

#include "engine/io/json_record.h"
#include "engine/io/message_pack.h"
#include "engine/scene/per_engine.h"

namespace kovar {
namespace {

const PerEngine<bool> IsTextMode;

} // namespace

Bytes BinaryMessagePackSerializer::Serialize(ConstValueRef value) const {
    return ToMessagePack(value);
}

void BinaryMessagePackSerializer::Deserialize(ValueRef target, ByteView bytes) const {
    ReadMessagePack(bytes, target);
}

Bytes TextJsonSerializer::Serialize(ConstValueRef value) const {
    const std::string json = ToJson(value, {.Indented = true, .EmbedDocuments = true});
    return {json.begin(), json.end()};
}

void TextJsonSerializer::Deserialize(ValueRef target, ByteView bytes) const {
    PopulateFromJson(AsText(bytes), target, {.EmbedDocuments = true});
}

const ISerializer& Serializer::Implementation() {
    // Both are static, so a reference handed out stays good after a change of mode, and its holder
    // goes on in the old format.
    static const BinaryMessagePackSerializer binary;
    static const TextJsonSerializer text;
    const bool* isText = IsTextMode.Find();
    // No flag counts as binary. The cast gives both branches one type, as the two classes convert
    // only to their base.
    return isText && *isText ? static_cast<const ISerializer&>(text) : binary;
}

void Serializer::SetBinaryMode() {
    *IsTextMode = false;
}

void Serializer::SetTextMode() {
    *IsTextMode = true;
}

} // namespace kovar
