/*
 * Keeps a queue of inactive pop-ups for each class and shows one screen at a time. Enqueue creates
 * a screen and files it, Close drops one, and both end in ShowNext, which does nothing while
 * _activeScreen is set.
 */
#include "ui/framework/notification_gui.h"

#include "ui/framework/gui.h"

#include <algorithm>

namespace kovar {

Handle<SceneObject> NotificationGui::Enqueue(TypeId screenClass) {
    const Handle<SceneObject> screen = ScreenTemplates::Create(screenClass.Name(), _gui->PopUpCanvas().Object(), false);
    if (!screen) {
        return nullptr;
    }
    if (const auto queue = QueueOf(screenClass); queue != _queues.end()) {
        queue->Waiting.push_back(screen);
    } else {
        _queues.push_back({screenClass, {screen}});
    }
    ShowNext(screenClass);
    return screen;
}

void NotificationGui::Close(SceneObject& screen, TypeId screenClass) {
    if (_activeScreen == &screen) {
        _activeScreen = nullptr;
    } else if (const auto queue = QueueOf(screenClass); queue != _queues.end()) {
        std::erase(queue->Waiting, &screen);
    }
    Destroy(screen);
    ShowNext(screenClass);
}

std::vector<Handle<SceneObject>> NotificationGui::WaitingAndVisible(TypeId screenClass) {
    const auto queue = QueueOf(screenClass);
    if (queue == _queues.end()) {
        return {};
    }
    std::vector<Handle<SceneObject>> screens = queue->Waiting;
    screens.push_back(_activeScreen);
    return screens;
}

void NotificationGui::ShowNext(TypeId screenClass) {
    if (_activeScreen) {
        return;
    }
    for (Queue& queue : _queues) {
        std::erase_if(queue.Waiting, [](const Handle<SceneObject>& screen) { return !screen; });
    }
    std::erase_if(_queues, [](const Queue& queue) { return queue.Waiting.empty(); });
    // Set after the pruning, so a queue that is left means a screen is about to show. With none
    // left, a visible dialog still keeps the dimming.
    _gui->SetDimmed(!_queues.empty() || _gui->AnyVisibleDialog());
    if (_queues.empty()) {
        return;
    }
    // The class just queued or closed goes first: with A2 and B1 waiting, closing A1 shows A2. B1
    // follows once no A is left.
    const auto sameClass = QueueOf(screenClass);
    auto& waiting = (sameClass != _queues.end() ? sameClass : _queues.begin())->Waiting;
    _activeScreen = waiting.front();
    // The queue may now be empty, but it stays listed while its screen is visible, so
    // WaitingAndVisible still finds the class.
    waiting.erase(waiting.begin());
    _activeScreen->SetSiblingIndex(static_cast<int>(_activeScreen->Parent()->Children().size()));
    _activeScreen->SetActive(true);
}

std::vector<NotificationGui::Queue>::iterator NotificationGui::QueueOf(TypeId screenClass) {
    return std::ranges::find(_queues, screenClass, &Queue::Class);
}

} // namespace kovar
