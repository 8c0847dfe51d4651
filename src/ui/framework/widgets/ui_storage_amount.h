#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace kovar {

class ImageView;
class Label;

/// Shows an amount out of a maximum, as coloured text, as a bar, or both.
class UiStorageAmount : public Component {
public:
    // Either may be null.
    Handle<Label> TextField;
    Handle<ImageView> Filler;

    std::string Separator;
    Color CurColor;
    Color SepColor;
    Color MaxColor;

    void SetCurAmount(int amount) { SetValue(amount, _maxAmount); }
    void SetMaxAmount(int amount) { SetValue(_curAmount, amount); }
    void SetValue(int curAmount, int maxAmount);

    /// The colour lasts until the next tag.
    static std::string AddTextColor(std::string_view text, Color color);

private:
    void UpdateValues();

    int _curAmount = -1;
    int _maxAmount = -1;
};

} // namespace kovar
