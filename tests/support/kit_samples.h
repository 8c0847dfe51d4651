#pragma once

#include "ui/framework/kit/kit.h"

namespace kovar {

/// The texts of the sample screens in one language.
struct SampleWords {
    const char *Locale, *Battle, *Ladder, *Season, *Collection, *Settings, *Sensitivity, *Language, *Name, *Leave,
        *Warning, *Cancel;
};

/// English, Russian and Chinese.
std::span<const SampleWords> SampleLanguages();

struct SampleScreen {
    const char* Name;
    void (*Build)(kit::Node root, const SampleWords& words);
};

/// Between them they use all of the kit.
std::span<const SampleScreen> SampleScreens();

/// A new canvas, scaled as the game's is, with what `build` puts on it.
SceneObject& ShowOnCanvas(const std::function<void(kit::Node root)>& build);

} // namespace kovar
