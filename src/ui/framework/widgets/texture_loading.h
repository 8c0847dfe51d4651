#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <map>

namespace kovar {

class Texture;

// The names here are those of PNG files in the assets folder. One that cannot be read is logged as an error. A
// headless process checks that the file is there, but decodes nothing.

/// Reads pictures ahead, one a frame, and keeps them for the whole run.
class TexturePreloader : public Component {
public:
    /// The first that woke; null if there is none.
    static Handle<TexturePreloader> Instance();

    std::vector<std::string> AssetNames;

    /// Null if it has not been read.
    std::shared_ptr<Texture> GetTexture(std::string_view assetName) const;
    /// Runs by itself at the start. A name that is already kept is an error.
    void Preload() { StartRoutine(PreloadRoutine()); }

protected:
    void Wake() override;
    void Start() override { Preload(); }

private:
    Routine PreloadRoutine();

    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _texturesCache;
};

/// Fills the RawImage on its object, if that is empty, whenever it is enabled: at once from the TexturePreloader, or
/// else in the next frame from the file.
class RawImageLoader : public Component {
public:
    std::string AssetName;
    /// Whether it tints the image with these two.
    bool IsUseDefaultColor = true;
    Color DefaultColor = Colors::White;
    Color ColorBeforeLoad = Colors::Black;

    Event<> OnImageLoaded;

    void LoadTexture();

protected:
    void OnEnable() override { LoadTexture(); }

private:
    Routine LoadTextureRoutine();
    void Show(std::shared_ptr<Texture> texture, Color tint);
};

} // namespace kovar
