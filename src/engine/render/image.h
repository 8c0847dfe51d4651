#pragma once

#include "engine/core/bytes.h"
#include "engine/core/color32.h"

#include <filesystem>
#include <optional>

namespace kovar {

/// Pixels in memory, with straight alpha. As everywhere, y points up: row 0 is the bottom row.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = Colors::Clear);

    /// Empty if the file is missing or is no PNG of a sane size.
    static std::optional<Image> LoadPng(const std::filesystem::path& file);
    static std::optional<Image> DecodePng(ByteView png);
    Bytes EncodePng() const;
    /// Throws if the file cannot be written. Its folder must exist.
    void SavePng(const std::filesystem::path& file) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _pixels.empty(); }

    /// Unchecked.
    Color32& At(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    const Color32& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    std::span<Color32> Pixels() { return _pixels; }
    std::span<const Color32> Pixels() const { return _pixels; }

    /// Each puts `source` with its lower left corner at (x, y), and drops what falls outside. Paste replaces the
    /// pixels, Overlay blends over them.
    void Paste(const Image& source, int x, int y);
    void Overlay(const Image& source, int x, int y);

    /// What lies outside this image comes out clear.
    Image Cropped(int x, int y, int width, int height) const;
    /// Averages the pixels that each new one covers, so it is at its best when shrinking.
    Image Resized(int width, int height) const;
    void FlipVertically();

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
};

} // namespace kovar
