/*
 * Lights are in the roster just while enabled.
 */
#include "engine/render/light.h"

#include "engine/render/roster.h"

namespace kovar {

void Light::OnEnable() {
    Roster<Light>::Join(*this);
}

void Light::OnDisable() {
    Roster<Light>::Leave(*this);
}

Light& AddSun(SceneObject& parent, float elevation, float heading) {
    SceneObject& sun = parent.AddChild("Sun");
    // Light travels away from the sun, so a heading of 145 makes a yaw of 325.
    sun.SetRotation(Euler(elevation, heading + 180, 0));
    return sun.Add<Light>();
}

} // namespace kovar
