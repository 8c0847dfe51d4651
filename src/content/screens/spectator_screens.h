#pragma once

#include "ui/framework/kit/kit.h"

namespace kovar {

class NotificationLabel;

/// The spectator screen, the frozen killer picture, the full-screen notice and the status printer.
void RegisterSpectatorScreens();

/// A centred notice line under `parent`, at `fromTop` below its upper edge. It starts active, and hides itself as it
/// wakes.
NotificationLabel& AddNotificationLabel(kit::Node parent, float fromTop = 260);

} // namespace kovar
