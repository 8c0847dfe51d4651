#pragma once

#include "engine/scene/component.h"

#include <string>

namespace kovar {

/// Keeps the Label on its object showing the text of a key in the player's language, from the moment it wakes.
class LocalizerLabel final : public Component {
public:
    /// While it is empty the label is left alone.
    std::string Key;

    void OnChangeLocale();

protected:
    void Wake() override;
};

} // namespace kovar
