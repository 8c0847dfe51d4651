/*
 * Draws a letter on a map as flat bars. StrokesOf gives the letter as line segments around the
 * origin, with curves cut into short chords, and AddLetter lays one thin box along each segment
 * after moving, turning and scaling the brush to the letter's place.
 */
#include "content/maps/map_painter.h"
#include "engine/core/math.h"

#include <cmath>

namespace kovar {
namespace {

/// A stroke from one point to another, in a letter one unit high, centred on the origin.
struct Stroke {
    Vec2 From;
    Vec2 To;
};

// The rounded part of a B: two level bars from `left`, joined by a half circle that reaches
// `right`. The upper one has radius 0.24 and centre (0, 0.26), so its arc runs from (0, 0.5)
// through (0.24, 0.26) to (0, 0.02).
void Bowl(std::vector<Stroke>& strokes, float bottom, float top, float left, float right) {
    constexpr int Segments = 6;
    const float radius = (top - bottom) / 2;
    const Vec2 center(right - radius, (top + bottom) / 2);
    strokes.push_back({{left, top}, {center.x, top}});
    strokes.push_back({{left, bottom}, {center.x, bottom}});
    for (int i = 0; i < Segments; ++i) {
        const auto at = [&](int step) {
            const float angle = Pi / 2 - static_cast<float>(step) * Pi / Segments;
            return center + Vec2(std::cos(angle), std::sin(angle)) * radius;
        };
        strokes.push_back({at(i), at(i + 1)});
    }
}

std::vector<Stroke> StrokesOf(char letter) {
    std::vector<Stroke> strokes;
    switch (letter) {
    case 'A':
        strokes = {{{-0.36f, -0.5f}, {0, 0.5f}}, {{0, 0.5f}, {0.36f, -0.5f}}, {{-0.2f, -0.12f}, {0.2f, -0.12f}}};
        break;
    case 'B':
        strokes = {{{-0.3f, -0.5f}, {-0.3f, 0.5f}}};
        Bowl(strokes, 0.02f, 0.5f, -0.3f, 0.24f);
        Bowl(strokes, -0.5f, 0.02f, -0.3f, 0.32f);
        break;
    // A C, used for every letter but A and B. The arc goes from 45 to 315 degrees and leaves the
    // gap on the right; step 5 is at 180 degrees, (-0.36, 0).
    default: {
        constexpr int Segments = 10;
        for (int i = 0; i < Segments; ++i) {
            const auto at = [](int step) {
                const float angle = Pi / 4 + static_cast<float>(step) * (1.5f * Pi) / Segments;
                return Vec2(std::cos(angle) * 0.36f, std::sin(angle) * 0.5f);
            };
            strokes.push_back({at(i), at(i + 1)});
        }
    }
    }
    return strokes;
}

} // namespace

void AddLetter(const MapLetter& letter, MapPainter& painter) {
    constexpr float Weight = 0.14f;
    MeshBuilder& mesh = painter.Use(Surface::Plaster, MapFormat::ParseColor(letter.Tint));
    // The letter lies in the XY plane and is read by someone looking along +Z; it faces Yaw.
    mesh.Push().Move(letter.At).Turn(0, letter.Yaw + 180, 0).Scale(Vec3(letter.Size));
    for (const Stroke& stroke : StrokesOf(letter.Letter[0])) {
        const Vec2 run = stroke.To - stroke.From;
        const Vec2 middle = (stroke.From + stroke.To) / 2.0f;
        const float angle = std::atan2(run.y, run.x) * RadToDeg;
        mesh.Push().Move({middle.x, middle.y, 0}).Turn(0, 0, angle);
        // Lengthened by 0.063 at each end, so that neighbouring strokes overlap and leave no notch
        // at the joint.
        mesh.Box({}, {glm::length(run) + Weight * 0.9f, Weight, 0.01f});
        mesh.Pop();
    }
    mesh.Pop();
}

} // namespace kovar
