/*
 * Builds up the injected services first, as the test of `_gui` depends on it, then opens the main
 * menu and tries the agreement popup.
 */
#include "app/task_init_scene.h"

#include "foundation/scene_helpers/scene_utils.h"
#include "ui/framework/gui.h"
#include "ui/menu/agreement_popup.h"
#include "ui/menu/main_menu_screen.h"

namespace kovar {

void TaskInitScene::Run() {
    BuildUp();
    if (SceneUtils::IsInMainMenu() && _gui) {
        _gui->Show<MainMenuScreen>();
        AgreementPopup::TryShowAgreementPopup();
    }
    Complete();
}

} // namespace kovar
