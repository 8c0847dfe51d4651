/*
 * Paints a texture's pixels on first need and notes which rows the graphics copy lacks; replacing
 * all the pixels drops that copy instead.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <utility>

namespace kovar {

const Image& Texture::Pixels() const {
    if (_paint) {
        _pixels = std::exchange(_paint, {})();
    }
    return _pixels;
}

void Texture::SetPixels(Image pixels) {
    _paint = nullptr;
    _pixels = std::move(pixels);
    _gpu = {};
}

void Texture::Update(const Image& part, int x, int y) {
    // Height() runs a pending painter first, so the part lands on its picture.
    const int first = std::clamp(y, 0, Height());
    const int end = std::clamp(y + part.Height(), 0, Height());
    _pixels.Paste(part, x, y);
    const bool wasStale = _endStaleRow > _firstStaleRow;
    _firstStaleRow = wasStale ? std::min(_firstStaleRow, first) : first;
    _endStaleRow = wasStale ? std::max(_endStaleRow, end) : end;
}

} // namespace kovar
