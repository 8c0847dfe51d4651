#include "match/gameplay/round/shopping_zone.h"

#include "engine/scene/scenes.h"

namespace kovar {

bool ShoppingZone::AnyInScenes() {
    return !Scenes::FindComponents<ShoppingZone>().empty();
}

} // namespace kovar
