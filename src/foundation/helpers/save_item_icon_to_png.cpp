/*
 * Takes a picture of each model in turn. SaveAll hides them all, shows one, lets a frame pass and
 * has the main camera's view written as a PNG named after the model.
 */
#include "foundation/helpers/save_item_icon_to_png.h"

#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/scene/platform.h"

namespace kovar {

void SaveItemIconToPNG::MakeSquarePngFromOurVirtualThingy(int width, int height, std::string_view modelName) {
    const Image picture = Camera::Main()->Render(width, height);
    if (!picture.IsEmpty()) {
        Files::WriteAtomically(OurTempSquareImageLocation(modelName), AsText(picture.EncodePng()));
    }
}

// The name alone decides the path, so models of the same name share one file.
std::filesystem::path SaveItemIconToPNG::OurTempSquareImageLocation(std::string_view modelName) {
    return Platform::Current().DataFolder / (std::string(modelName) + ".png");
}

void SaveItemIconToPNG::HideAllModels() {
    for (const Handle<SceneObject>& model : Models) {
        model->SetActive(false);
    }
}

Routine SaveItemIconToPNG::SaveAll() {
    // Loops over a copy, because the routine is suspended between models and the public list may
    // change meanwhile, which would invalidate the iterators.
    for (const Handle<SceneObject>& model : std::vector(Models)) {
        HideAllModels();
        model->SetActive(true);
        // Lets the change of active models go through a frame before the camera renders.
        co_await NextFrame{};
        MakeSquarePngFromOurVirtualThingy(Width, Height, model->Name());
    }
}

} // namespace kovar
