/*
 * Copies, blends, crops, shrinks and flips pixels held in rows from the bottom up. Paste and
 * Overlay share one clipped walk and differ only in what they do with each pair of pixels, and
 * Cropped is a paste at a negative offset. Blending and averaging both go through premultiplied
 * colour and back, so that the colour hidden in a clear pixel never bleeds into the result.
 */
#include "engine/render/image.h"

#include "engine/core/math.h"

#include <algorithm>

namespace kovar {
namespace {

Vec4 Premultiplied(Color32 pixel) {
    const Color color = pixel.ToColor();
    return {color.R * color.A, color.G * color.A, color.B * color.A, color.A};
}

/// `weight` is the total of the weights that went into `sum`.
Color32 Straight(Vec4 sum, float weight) {
    // The colour is divided by the summed alpha and only the alpha by the weight. An opaque red
    // and a clear pixel of equal weight give full red at half alpha, not dark red. Without alpha
    // there is no colour to recover, nor anything to divide by.
    return sum.a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / weight} : Colors::Clear;
}

template <class Combine>
void Put(Image& target, const Image& source, int x, int y, Combine combine) {
    // Clipped in the source's own coordinates: a source 4 wide at x = -1 on a target 2 wide runs
    // over columns 1 and 2, which land on 0 and 1.
    const int right = std::min(source.Width(), target.Width() - x);
    const int top = std::min(source.Height(), target.Height() - y);
    for (int row = std::max(0, -y); row < top; ++row) {
        for (int column = std::max(0, -x); column < right; ++column) {
            combine(target.At(x + column, y + row), source.At(column, row));
        }
    }
}

/// How much of pixel `index` lies between `from` and `to`.
float Coverage(int index, float from, float to) {
    return std::min(to, index + 1.0f) - std::max(from, static_cast<float>(index));
}

} // namespace

Image::Image(int width, int height, Color32 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(static_cast<size_t>(_width) * _height, fill) {}

void Image::Paste(const Image& source, int x, int y) {
    Put(*this, source, x, y, [](Color32& under, Color32 over) { under = over; });
}

void Image::Overlay(const Image& source, int x, int y) {
    Put(*this, source, x, y, [](Color32& under, Color32 over) {
        const Vec4 top = Premultiplied(over);
        under = Straight(top + Premultiplied(under) * (1 - top.a), 1);
    });
}

Image Image::Cropped(int x, int y, int width, int height) const {
    Image part(width, height);
    part.Paste(*this, -x, -y);
    return part;
}

Image Image::Resized(int width, int height) const {
    Image result(width, height);
    // How much of the old image one new pixel covers. From 3 wide to 2 it is 1.5, so new pixel 0
    // takes all of column 0 and half of column 1.
    const Vec2 step = Vec2(_width, _height) / Vec2(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 from = Vec2(x, y) * step;
            // Rounding could carry the last step past the edge, and At does not check.
            const Vec2 to = glm::min(from + step, Vec2(_width, _height));
            Vec4 sum;
            for (int row = static_cast<int>(from.y); row < to.y; ++row) {
                for (int column = static_cast<int>(from.x); column < to.x; ++column) {
                    sum +=
                        Premultiplied(At(column, row)) * (Coverage(column, from.x, to.x) * Coverage(row, from.y, to.y));
                }
            }
            result.At(x, y) = Straight(sum, step.x * step.y);
        }
    }
    return result;
}

void Image::FlipVertically() {
    // A middle row stays where it is. Without pixels there is no element for At to refer to.
    for (int y = 0; y < _height / 2 && _width > 0; ++y) {
        std::swap_ranges(&At(0, y), &At(0, y) + _width, &At(0, _height - 1 - y));
    }
}

} // namespace kovar
