#pragma once

#include <string_view>

namespace kovar {

class Animator;

namespace AnimatorExtensions {

/// The hash of the parameter's name; 0, and an error in the log, if the animator has no such parameter.
int GetAnimatorParameterIndex(const Animator& anim, std::string_view paramName);

} // namespace AnimatorExtensions
} // namespace kovar
