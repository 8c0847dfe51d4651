/*
 * Fills both per-engine template overrides of the standard dialog with the default name and
 * completes at once, within the same Run.
 */
#pragma once

#include "foundation/startup/task.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"

namespace kovar {

/// Names the templates of the standard dialog.
class TaskSetupMessageboxes final : public Task {
public:
    void Run() override {
        *GenericMessageBoxScreen::DefaultTemplateOverride = GenericMessageBoxDef::DefaultTemplateName;
        *GenericMessageBoxScreen::DefaultTemplatePlayerIdOverride = GenericMessageBoxDef::DefaultTemplateName;
        Complete();
    }
};

} // namespace kovar
