#pragma once

#include "engine/scene/component.h"

#include <filesystem>

namespace kovar {

/// A tool: shows its models to the main camera one at a time, and saves each picture in the data folder.
class SaveItemIconToPNG final : public Component {
public:
    std::vector<Handle<SceneObject>> Models;
    int Width = 512;
    int Height = 400;

    static void MakeSquarePngFromOurVirtualThingy(int width, int height, std::string_view modelName);
    static std::filesystem::path OurTempSquareImageLocation(std::string_view modelName);
    void HideAllModels();

private:
    void Start() override { StartRoutine(SaveAll()); }
    Routine SaveAll();
};

} // namespace kovar
