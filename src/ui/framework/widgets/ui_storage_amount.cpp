/*
 * Keeps a current and a maximum amount and rewrites the optional text and bar when either number
 * changes.
 */
#include "ui/framework/widgets/ui_storage_amount.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/core/color32.h"

#include <fmt/core.h>

namespace kovar {

void UiStorageAmount::SetValue(int curAmount, int maxAmount) {
    // Both amounts start at -1, so even a first SetValue(0, 0) counts as a change and draws.
    if (curAmount != _curAmount || maxAmount != _maxAmount) {
        _curAmount = curAmount;
        _maxAmount = maxAmount;
        UpdateValues();
    }
}

std::string UiStorageAmount::AddTextColor(std::string_view text, Color color) {
    const Color32 bytes(color);
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}", bytes.R, bytes.G, bytes.B, bytes.A, text);
}

void UiStorageAmount::UpdateValues() {
    if (TextField) {
        TextField->RichText = true;
        TextField->Text = AddTextColor(std::to_string(_curAmount), CurColor) + AddTextColor(Separator, SepColor) +
                          AddTextColor(std::to_string(_maxAmount), MaxColor);
    }
    if (Filler) {
        // 30 of 120 fills 0.25 and 150 of 120 is held at 1. A maximum of 0 shows a full bar, which
        // also avoids the division.
        Filler->FillAmount =
            _maxAmount == 0 ? 1 : Clamp01(static_cast<float>(_curAmount) / static_cast<float>(_maxAmount));
    }
}

} // namespace kovar
