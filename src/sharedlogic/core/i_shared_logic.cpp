/*
 * Keeps the debug switch per Engine; IsDebug finds no value before SetIsDebug has run, and answers
 * false.
 */
#include "sharedlogic/core/i_shared_logic.h"

#include "engine/scene/per_engine.h"

namespace kovar {
namespace {

const PerEngine<bool> DebugCommandsAct;

} // namespace

bool SharedLogicSettings::IsDebug() {
    const bool* isDebug = DebugCommandsAct.Find();
    return isDebug && *isDebug;
}

void SharedLogicSettings::SetIsDebug(bool isDebug) {
    *DebugCommandsAct = isDebug;
}

} // namespace kovar
