/*
 * Looks up a parameter by name in an animator's list and returns the hash of its name, not its
 * position in that list.
 */
#include "foundation/scene_helpers/animator_extensions.h"

#include "engine/animation/animator.h"
#include "engine/core/console.h"

namespace kovar {

int AnimatorExtensions::GetAnimatorParameterIndex(const Animator& anim, std::string_view paramName) {
    for (const AnimatorParameter& parameter : anim.Parameters()) {
        if (parameter.Name == paramName) {
            return parameter.NameHash();
        }
    }
    Console::Error("Parameter {} doesn't exist in the animator parameter list!", paramName);
    return 0;
}

} // namespace kovar
