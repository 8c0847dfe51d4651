/*
 * Gets textures from PNG files for RawImages, with a cache in between. The preloader fills its
 * cache over several frames; a loader asks the first preloader for its texture and, if that has
 * none, reads the file itself. What a loader reads this way does not go into the cache.
 */
#include "ui/framework/widgets/texture_loading.h"

#include "engine/canvas/image_view.h"
#include "engine/core/console.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/platform.h"

namespace kovar {

namespace {

const PerEngine<Handle<TexturePreloader>> FirstPreloader;

TexturePtr ReadTexture(const std::string& assetName) {
    try {
        // Read before the headless check, so that a missing file is reported there too.
        const std::string png = Assets::Read(assetName);
        std::optional<Image> pixels = Platform::Current().IsHeadless ? Image() : Image::DecodePng(AsBytes(png));
        if (pixels) {
            return std::make_shared<Texture>(std::move(*pixels));
        }
        Console::Error("{} is not a PNG picture", assetName);
    } catch (const FileError& error) {
        Console::Write(LogType::Error, error.what());
    }
    return nullptr;
}

} // namespace

Handle<TexturePreloader> TexturePreloader::Instance() {
    return *FirstPreloader;
}

TexturePtr TexturePreloader::GetTexture(std::string_view assetName) const {
    const auto found = _texturesCache.find(assetName);
    return found == _texturesCache.end() ? nullptr : found->second;
}

void TexturePreloader::Wake() {
    // A later preloader fills a cache of its own, but Instance does not lead to it.
    if (!*FirstPreloader) {
        *FirstPreloader = this;
    }
    Object().MakePersistent();
}

Routine TexturePreloader::PreloadRoutine() {
    // Loops over a copy, since AssetNames may change while the routine waits between two files.
    // The wait comes before each read, so three names take three frames.
    for (const std::string& name : std::vector(AssetNames)) {
        co_await NextFrame{};
        if (_texturesCache.contains(name)) {
            Console::Error("{} has been preloaded already", name);
        } else if (TexturePtr texture = ReadTexture(name)) {
            // A failed read leaves no entry, so another Preload tries that name again.
            _texturesCache.emplace(name, std::move(texture));
        }
    }
}

void RawImageLoader::LoadTexture() {
    if (GetComponent<RawImage>()->Source) {
        return;
    }
    const Handle<TexturePreloader> preloader = TexturePreloader::Instance();
    if (TexturePtr texture = preloader ? preloader->GetTexture(AssetName) : nullptr) {
        Show(std::move(texture), DefaultColor);
    } else {
        // This colour stays if the file cannot be read.
        Show(nullptr, ColorBeforeLoad);
        StartRoutine(LoadTextureRoutine());
    }
}

Routine RawImageLoader::LoadTextureRoutine() {
    co_await NextFrame{};
    if (TexturePtr texture = ReadTexture(AssetName)) {
        Show(std::move(texture), DefaultColor);
    }
}

void RawImageLoader::Show(TexturePtr texture, Color tint) {
    RawImage& image = *GetComponent<RawImage>();
    image.Source = std::move(texture);
    if (IsUseDefaultColor) {
        image.Tint = tint;
    }
    // The call with null, before loading, must not raise the event.
    if (image.Source) {
        OnImageLoaded.Raise();
    }
}

} // namespace kovar
