#pragma once

#include "engine/scene/scene_object.h"

#include <string>
#include <string_view>
#include <vector>

/// What the canvases show, as a person sees it: for whoever works the screens from outside, through the same pointer
/// events that the window posts.
///
/// A path is an object's name, or names joined by "/" of which each lies somewhere below the one before:
/// "SettingsScreen/Back".
namespace kovar::ShownObjects {

/// The active objects below the enabled canvases, the one in front first. A group faded out hides what is below it.
std::vector<Handle<SceneObject>> FrontToBack();
/// The one in front that matches the path; null if none is shown.
Handle<SceneObject> Find(std::string_view path);
/// Whether the object or one of its parents (each lying below the one before) has these names, the object the last.
bool Matches(const SceneObject& object, std::string_view path);
/// The middle of its rectangle, in screen pixels from the lower left.
Vec2 CenterOf(SceneObject& object);
/// Why a click or tap on its middle would not reach it now; empty if it would.
std::string Obstacle(const Handle<SceneObject>& object);

} // namespace kovar::ShownObjects
