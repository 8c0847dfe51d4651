#pragma once

#include "engine/render/gpu_copy.h"
#include "engine/render/image.h"

#include <functional>

namespace kovar {

struct TextureOptions {
    bool Repeat = false;
    /// For what is seen much smaller than it is. Every update then rebuilds the chain.
    bool Mipmaps = false;
};

/// An image that can be drawn with; uv (0, 0) is its lower left corner. It reaches the graphics device when it is first
/// drawn, so making one is harmless in a headless process.
class Texture {
public:
    explicit Texture(Image pixels, TextureOptions options = {}) : _pixels(std::move(pixels)), _options(options) {}
    /// `paint` runs when the pixels or the size are first needed, which a headless process never does.
    explicit Texture(std::function<Image()> paint, TextureOptions options = {})
        : _paint(std::move(paint)), _options(options) {}

    const Image& Pixels() const;
    int Width() const { return Pixels().Width(); }
    int Height() const { return Pixels().Height(); }
    const TextureOptions& Options() const { return _options; }

    /// Replaces everything; the size may change.
    void SetPixels(Image pixels);
    /// Replaces the part whose lower left corner is (x, y). Only the changed rows are sent again.
    void Update(const Image& part, int x, int y);

private:
    friend class GlDevice;

    mutable Image _pixels;
    mutable std::function<Image()> _paint;
    TextureOptions _options;
    mutable int _firstStaleRow = 0;
    mutable int _endStaleRow = 0;
    GpuCopy _gpu;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace kovar
