/*
 * Drives a step as a coroutine: each frame it looks for an exit, and only if none holds runs the
 * updates and waits for the next frame. Checks and updates both climb the source chain first.
 * Whatever ends the step is copied into `_brokenBy`, from which the routine takes the handler to
 * run.
 */
#include "match/bots/routiner.h"

#include "engine/scene/time.h"

#include <algorithm>

namespace kovar {

std::shared_ptr<Routiner> Routiner::Make() {
    return std::allocate_shared<Routiner>(RecycledBlocks::Allocator<Routiner>());
}

std::shared_ptr<Routiner> Routiner::Make(std::shared_ptr<Routiner> source) {
    return std::allocate_shared<Routiner>(RecycledBlocks::Allocator<Routiner>(), std::move(source));
}

void Routiner::BreakOn(Predicate predicate, Handler completeHandler, const void* key) {
    // Without a key nothing is compared, so the same condition can be added twice.
    if (key && std::ranges::any_of(_breakers, [&](const Breaker& each) { return each.key == key; })) {
        return;
    }
    _breakers.push_back({std::move(predicate), std::move(completeHandler), key});
}

void Routiner::BreakAfterSeconds(float seconds, Handler completeHandler) {
    BreakAfterTimestamp(Time::Now() + seconds, std::move(completeHandler));
}

void Routiner::BreakAfterTimestamp(float timestamp, Handler completeHandler) {
    // With a deadline at 12, a call for 15 or for 12 again changes nothing, while 10 replaces both
    // time and handler. Written negated, the test also turns NaN away.
    if (!(timestamp < _breakTime)) {
        return;
    }
    _breakTime = timestamp;
    _timeBreaker = Breaker{[this] { return CheckTimeBreak(); }, std::move(completeHandler), &_breakTime};
}

bool Routiner::CheckTimeBreak() const {
    return _breakTime < Time::Now();
}

bool Routiner::Check() {
    if (_source && _source->Check()) {
        // The source's exit becomes this step's own, so this step's routine runs that handler.
        _brokenBy = _source->_brokenBy;
        _isProcessing = false;
        return true;
    }
    if (CheckBreak()) {
        return true;
    }
    if (_timeBreaker && _timeBreaker->IsBroken()) {
        _brokenBy = _timeBreaker;
        _isProcessing = false;
        return true;
    }
    return false;
}

bool Routiner::CheckBreak() {
    // Indices: a predicate may add conditions to the step that it ends.
    for (std::size_t index = 0; index < _breakers.size(); ++index) {
        if (_breakers[index].IsBroken()) {
            _brokenBy = _breakers[index];
            _isProcessing = false;
            return true;
        }
    }
    return false;
}

void Routiner::UpdateInternal() {
    if (_source) {
        _source->UpdateInternal();
    }
    for (std::size_t index = 0; index < _onUpdate.size(); ++index) {
        _onUpdate[index]();
    }
}

Routine Routiner::Update(std::shared_ptr<Routiner> self) {
    while (!self->Check()) {
        self->UpdateInternal();
        co_await NextFrame{};
    }
    if (self->_brokenBy) {
        // A copy, because the handler may reset or dispose of the step and so destroy `_brokenBy`
        // while it runs.
        const Breaker exit = *self->_brokenBy;
        exit.InvokeComplete();
    }
}

// Updates and source survive a reset, unlike in Dispose; conditions and deadline must be added
// again.
void Routiner::Reset() {
    _breakers.clear();
    _timeBreaker.reset();
    _brokenBy.reset();
    _breakTime = std::numeric_limits<float>::infinity();
    _isProcessing = true;
}

void Routiner::Dispose() {
    _onUpdate.clear();
    _breakers.clear();
    _timeBreaker.reset();
    _brokenBy.reset();
    _source.reset();
}

} // namespace kovar
