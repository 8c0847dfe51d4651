#pragma once

#include "engine/io/record.h"

namespace kovar::S {

struct StorePurchaseReceipt {
    NullableString Store;
    NullableString TransactionID;
    /// The store's own, carried as it is.
    NullableString Payload;
    NullableString DeveloperPayload;

    KOVAR_FIELDS(Store, TransactionID, Payload, DeveloperPayload)

    /// From the JSON that the store gives. Throws SerializationError.
    static StorePurchaseReceipt FromString(std::string_view text);
};

} // namespace kovar::S
