#include "app/task_init_scene.h"

namespace kovar {

void TaskInitScene::Run() {
    BuildUp();
    Complete();
}

} // namespace kovar
