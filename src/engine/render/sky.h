#pragma once

#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace kovar {

/// The sky as geometry of radius 1 about the eye: a dome with its colours in the vertices, and over it the clouds and
/// the sun. So its pixels cost next to nothing.
class Sky {
public:
    Sky();

    /// Rebuilds what has changed. A black `sun` is none.
    void Follow(const Lighting& lighting, Vec3 toSun, Color sun);

    Mesh Dome;
    Material DomeMaterial;
    Mesh Clouds;
    Material CloudMaterial;

private:
    struct Inputs {
        SkySettings Settings;
        Color Haze;
        Vec3 ToSun;
        Color Sun;

        bool operator==(const Inputs&) const = default;
    };

    Color ColorTowards(Vec3 direction) const;
    void BuildDome();
    void BuildClouds();
    void AddCard(Vec3 direction, Vec2 halfSize, Rect uv, Color top, Color bottom);

    std::optional<Inputs> _inputs;
};

} // namespace kovar
