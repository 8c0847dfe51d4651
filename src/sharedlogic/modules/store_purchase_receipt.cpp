/*
 * Parses a receipt by handing the text to the generic FromJson, adding no checks of its own.
 */
#include "sharedlogic/modules/store_purchase_receipt.h"

#include "engine/io/json_record.h"

namespace kovar::S {

StorePurchaseReceipt StorePurchaseReceipt::FromString(std::string_view text) {
    return FromJson<StorePurchaseReceipt>(text);
}

} // namespace kovar::S
