/*
 * Lays ribbons through world points, with their width turned across the line of sight. A trail
 * feeds the same layout by recording its object's positions, newest first, with Points and _times
 * matching index for index.
 */
#include "engine/render/line_renderer.h"

#include "engine/scene/time.h"

namespace kovar {

void LineRenderer::SetPosition(size_t index, Vec3 point) {
    // New points in between get the same place: with 2 points, setting index 4 fills 2, 3 and 4.
    if (index >= Points.size()) {
        Points.resize(index + 1, point);
    }
    Points[index] = point;
}

Bounds LineRenderer::WorldBounds() const {
    Bounds bounds;
    for (const Vec3 point : Points) {
        bounds.Include(Bounds::Around(point, Vec3(std::max(StartWidth, EndWidth))));
    }
    return bounds;
}

void LineRenderer::LayOut(const Viewpoint& viewpoint) {
    if (Points.size() < 2) {
        return;
    }
    const size_t last = Points.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        const float along = static_cast<float>(i) / last;
        // Taken from the neighbours on both sides, so that the ribbon bends evenly at a corner; an
        // end has just one.
        const Vec3 direction = Points[std::min(i + 1, last)] - Points[i > 0 ? i - 1 : 0];
        const Vec3 side = Normalized(glm::cross(Points[i] - viewpoint.Position, direction));
        AddRibbonPair(Points[i], side * Lerp(StartWidth, EndWidth, along) * 0.5f, along,
                      Lerp(StartColor, EndColor, along));
    }
}

void TrailRenderer::OnEnable() {
    LineRenderer::OnEnable();
    Points.clear();
    _times.clear();
}

void TrailRenderer::LateUpdate() {
    // The oldest times are at the back, so the search stops at the first that is recent enough.
    while (!_times.empty() && Time::Now() - _times.back() > Seconds) {
        _times.pop_back();
    }
    Points.resize(_times.size());
    // An object at rest adds nothing, and its trail shortens until a single point is left, too few
    // to draw.
    if (const Vec3 position = Object().Position(); Points.empty() || Points.front() != position) {
        Points.insert(Points.begin(), position);
        _times.insert(_times.begin(), Time::Now());
    }
}

} // namespace kovar
