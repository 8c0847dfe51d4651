/*
 * Applies a JSON document to the configuration, all or nothing.
 */
#include "foundation/config/kovar_config.h"

#include "engine/io/json_record.h"

namespace kovar {

void KovarConfig::MergeWith(std::string_view config) {
    const JsonNode document = JsonNode::Parse(config);
    if (document.Kind != JsonNode::Kinds::Object) {
        throw SerializationError("A configuration is a JSON object");
    }
    // Filling a copy keeps this object intact if a field throws halfway.
    KovarConfig merged = *this;
    PopulateFromJson(document, merged);
    *this = std::move(merged);
}

} // namespace kovar
