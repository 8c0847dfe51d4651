/*
 * Writes a glm vector of floats as a list of its components, x first, and reads it back through
 * the codec for a std::array of the same length.
 */
#pragma once

#include "engine/core/math.h"
#include "engine/io/codec.h"

namespace kovar {

/// Vec2, Vec3 and Vec4 as fields: a list of their components.
template <glm::length_t Length>
struct Codec<glm::vec<Length, float>> {
    static void Write(ValueWriter& writer, const glm::vec<Length, float>& vector) {
        writer.BeginList(Length);
        for (int axis = 0; axis < Length; ++axis) {
            writer.WriteFloat(vector[axis]);
        }
        writer.EndList();
    }
    static void Read(ValueReader& reader, glm::vec<Length, float>& vector) {
        // Filled apart, so that a read that throws leaves the vector as it was.
        std::array<float, Length> components{};
        Codec<decltype(components)>::Read(reader, components);
        for (int axis = 0; axis < Length; ++axis) {
            vector[axis] = components[axis];
        }
    }
};

} // namespace kovar
