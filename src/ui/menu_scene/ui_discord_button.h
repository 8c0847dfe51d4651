#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <string>

namespace kovar {

class Button;
class KovarConfig;

/// Opens the invite to the game's community chat in the system browser. Without an address it is hidden.
class UIDiscordButton final : public Component, public Injectable {
public:
    /// Left empty, the configuration's CommunityChatUrl.
    std::string serverURL;

    void OnClick();

protected:
    void Wake() override;

private:
    Dependency<KovarConfig> _config{this};
};

} // namespace kovar
