#pragma once

namespace kovar {

class Camera;

/// A town square with sixteen figures and a few effects, about as heavy as a match: for looking at the renderer and for
/// timing it. Returns its camera, which stands behind the first figure's shoulder.
Camera& BuildShowcase();

} // namespace kovar
