#pragma once

#include "engine/core/recycled_blocks.h"
#include "engine/scene/routine.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace kovar {

/// One step of a bot's decision: an update that runs once a frame while the step lasts, conditions that end it, and
/// at most one deadline in game time. A step chained to a source is checked after its source and ends with it, so a
/// nested part of a decision stays subject to the exits of the decision around it.
///
/// A check evaluates the source's exits first, then the step's own conditions in the order added, then the deadline:
/// the first that holds ends the step, and the routine that saw it runs that exit's handler once. Predicates after it
/// are not called, which matters for those that consume a flag.
class Routiner {
public:
    using Predicate = std::function<bool()>;
    using Handler = std::function<void()>;

    /// An exit. Two are the same when they were made with the same key: conditions are kept once a key.
    struct Breaker {
        Predicate predicate;
        Handler completeHandler;
        /// Names the pair of functions; 0 is never equal to another exit.
        const void* key = nullptr;

        bool IsBroken() const { return predicate && predicate(); }
        void InvokeComplete() const {
            if (completeHandler) {
                completeHandler();
            }
        }
    };

    Routiner() = default;
    explicit Routiner(std::shared_ptr<Routiner> source) : _source(std::move(source)) {}
    /// Steps come and go with every decision: these keep their memory, and that of their lists, for the next.
    static std::shared_ptr<Routiner> Make();
    static std::shared_ptr<Routiner> Make(std::shared_ptr<Routiner> source);
    Routiner(const Routiner&) = delete;
    Routiner& operator=(const Routiner&) = delete;

    bool isProcessing() const { return _isProcessing; }
    bool isBreaked() const { return !_isProcessing; }
    void SetProcessing(bool processing) { _isProcessing = processing; }

    void OnUpdate(std::function<void()> action) { _onUpdate.push_back(std::move(action)); }
    /// A `key` already used by a condition of this step adds nothing.
    void BreakOn(Predicate predicate, Handler completeHandler = {}, const void* key = nullptr);
    void BreakAfterSeconds(float seconds, Handler completeHandler = {});
    /// Only an earlier deadline than the current one counts; the later one and its handler are dropped.
    void BreakAfterTimestamp(float timestamp, Handler completeHandler = {});
    bool CheckTimeBreak() const;
    /// A new routine over this step: it checks, then updates the chain, every frame until a check breaks.
    static Routine Update(std::shared_ptr<Routiner> self);
    bool IsBrokenBy(const void* key) const { return _brokenBy && _brokenBy->key == key && key; }
    void Reset();
    void Dispose();

    /// One check (see the class comment); marks the step broken and records the exit that ended it.
    bool Check();
    /// The step's own predicates alone, in the order added: the first that holds ends the step.
    bool CheckBreak();
    /// The chain's updates, the root's first.
    void UpdateInternal();
    const Breaker* BrokenBy() const { return _brokenBy ? &*_brokenBy : nullptr; }

private:
    template <class T>
    using List = std::vector<T, RecycledBlocks::Allocator<T>>;

    List<std::function<void()>> _onUpdate;
    bool _isProcessing = true;
    std::optional<Breaker> _timeBreaker;
    std::optional<Breaker> _brokenBy;
    List<Breaker> _breakers;
    std::shared_ptr<Routiner> _source;
    float _breakTime = std::numeric_limits<float>::infinity();
};

} // namespace kovar
