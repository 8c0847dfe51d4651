#pragma once

#include "engine/net/bit_stream.h"
#include "engine/net/fields.h"

namespace kovar::net {

/// Clamps what is out of range first, in `list` itself and with a warning.
void WriteFields(BitWriter& writer, FieldList& list);
Bytes EncodeFields(FieldList& list);
/// False unless `bytes` hold exactly these fields.
bool DecodeFields(ByteView bytes, FieldList& list);

/// " Amount=300 Message=WinReward".
std::string FieldValuesText(FieldList& list);
/// The names, kinds and ranges: all that two peers must agree on.
std::string FieldFormatsText(FieldList& list);

} // namespace kovar::net
