#pragma once

#include "engine/io/record.h"

namespace kovar {

/// Two tinted sprites, one over the other.
struct PlayerAvatarDef {
    std::string Id;
    std::string Foreground;
    std::string ForegroundColor;
    std::string Background;
    std::string BackgroundColor;
    /// May be worn without being owned. The first such row is what a new player wears.
    bool IsDefault = false;

    KOVAR_FIELDS(Id, Foreground, ForegroundColor, Background, BackgroundColor, IsDefault)
};

struct PlayerFlagDef {
    std::string Id;
    std::string Sprite;
    /// As for avatars.
    bool IsDefault = false;

    KOVAR_FIELDS(Id, Sprite, IsDefault)
};

} // namespace kovar
