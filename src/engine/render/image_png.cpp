/*
 * Reads and writes PNG through SDL_image, by way of memory in both directions. Loading a file ends
 * in DecodePng, which checks the header before SDL_image sees the bytes, and saving starts with
 * EncodePng. PNG stores its top row first while an Image starts at the bottom, so both directions
 * turn the rows over. Reading reports failure as an empty optional, writing by throwing.
 */
#include "engine/render/image.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace kovar {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Looks at the header, so that a few hostile bytes cannot ask for gigabytes.
bool HasSaneSize(ByteView png) {
    // A PNG opens with 8 bytes of signature, then the length and name of its first chunk at 4
    // bytes each, which puts the width at 16 and the height at 20, both big-endian.
    constexpr size_t widthOffset = 16;
    constexpr size_t heightOffset = 20;
    constexpr std::uint32_t maxSide = 8192;
    const auto read = [png](size_t at) {
        return std::uint32_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    // The length is tested first, because the reads are unchecked. At the limit, 8192 by 8192
    // pixels of 4 bytes take 256 MiB.
    return png.size() >= heightOffset + 4 && read(widthOffset) <= maxSide && read(heightOffset) <= maxSide;
}

// A write callback for SDL, which expects the number of items written, not of bytes; a smaller
// count would mean failure.
size_t AppendToBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto& bytes = *static_cast<Bytes*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size * count);
    return count;
}

} // namespace

std::optional<Image> Image::LoadPng(const std::filesystem::path& file) {
    std::error_code error;
    // With an error code this does not throw, and a folder is turned down as well. A file that
    // then fails to open reads as no bytes, which DecodePng rejects.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    return DecodePng(Bytes(std::istreambuf_iterator<char>(stream), {}));
}

std::optional<Image> Image::DecodePng(ByteView png) {
    if (!HasSaneSize(png)) {
        return std::nullopt;
    }
    // The stream only refers to the caller's bytes, and the loader leaves it open, so it is closed
    // here whether or not decoding worked.
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    const Surface decoded(IMG_LoadPNG_RW(stream), SDL_FreeSurface);
    SDL_RWclose(stream);
    // Whatever the file's format, palette or grey included, this gives the bytes R, G, B, A in
    // that order on any machine.
    const Surface rgba(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    if (!rgba) {
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are `pitch` bytes apart, which may be more than their pixels take.
        const char* row = static_cast<const char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::memcpy(&image.At(0, rgba->h - 1 - y), row, rgba->w * sizeof(Color32));
    }
    return image;
}

Bytes Image::EncodePng() const {
    // The surface borrows these pixels rather than copying them, so the copy must outlive it.
    Image topDown = *this;
    topDown.FlipVertically();
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(topDown._pixels.data(), _width, _height, 32,
                                                             _width * static_cast<int>(sizeof(Color32)),
                                                             SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    Bytes png;
    // Lives on the stack with nothing but a write callback, hence the 0 below: SDL_image must not
    // try to close it.
    SDL_RWops stream{};
    stream.write = AppendToBytes;
    stream.hidden.unknown.data1 = &png;
    if (IsEmpty() || !surface || IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) {
        throw std::runtime_error("The image cannot be encoded as PNG");
    }
    return png;
}

void Image::SavePng(const std::filesystem::path& file) const {
    // Encoded before the file is opened, so a failure here leaves an existing file untouched.
    const Bytes png = EncodePng();
    std::ofstream stream(file, std::ios::binary);
    // Flushed now, so that a full disk shows in the stream's state before it is tested.
    stream << AsText(png) << std::flush;
    if (!stream) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

} // namespace kovar
