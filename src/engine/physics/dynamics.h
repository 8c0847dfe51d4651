#pragma once

namespace kovar {

class RigidBody;

/// The simulation of rigid bodies. It costs nothing until there is one, and next to nothing while all are at rest.
namespace Dynamics {

/// Simulates the body from the next physics step on, until it is disabled or kinematic.
void Admit(RigidBody& body);

} // namespace Dynamics
} // namespace kovar
