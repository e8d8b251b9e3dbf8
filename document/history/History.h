// The recorded steps of a session, whose rays are traced again when asked for.
#pragma once

#include "document/history/Step.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

class History {
public:
    using Steps = std::deque<Step>; // grows without copying what it holds
    using RaysUse = std::function<void(std::size_t step, const TracedRays& rays)>;

    History() = default;
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    std::size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }
    const Step& operator[](std::size_t i) const { return steps_[i]; }
    const Step& back() const { return steps_.back(); }
    Steps::const_iterator begin() const { return steps_.begin(); }
    Steps::const_iterator end() const { return steps_.end(); }
    // The first Done() steps are in effect, the rest can be redone.
    std::size_t Done() const { return done_; }
    // Where drawing the first `done` steps again starts: the last erase or scene step among them
    // (which makes the layer whole whatever it held), or 0. Kept as the steps are added, so that
    // asking at every press costs the same however long the session.
    std::size_t WholeFrom(std::size_t done) const
    {
        if (done == 0)
            return 0;
        return done - 1 - std::min(steps_[done - 1].sinceWhole, done - 1);
    }

    // The steps from `from` up to `to` (at most the steps in effect) traced again in order, each
    // on the scene it keeps, with exactly the rays it traced then (in drawing order; a scene
    // step's are its re-trace), handed to `use`.
    void ForEachRays(std::size_t from, std::size_t to, const RaysUse& use) const;
    // One step's rays traced again on its scene (none for an erase), as ForEachRays gives them;
    // without `weighed` a press's main rays go without their share of the eyepiece's light, which
    // only the counts read and drawing them does not need.
    static TracedPress TraceStep(const Step& step, bool weighed = true);
    // One step's rays, as ForEachRays gives them.
    TracedRays Rays(std::size_t step) const;

    // A scene step making `change` after the steps in effect: it traces again the presses and
    // starlights since the last erase, oldest first (those a scene step since traced again, then the later ones).
    std::shared_ptr<const SceneStep> SceneStepAfter(std::shared_ptr<const SceneChange> change) const;
    // The rays a scene step traces again on `scene`, from the start point its first press was aimed from.
    static TracedPress TraceAgain(const TraceScene& scene, const std::vector<ReplayedPress>& presses);
    // A starlight's rays on `scene`: through its entrance, with its eyepiece taking the light.
    static TracedRays TraceStarlight(const TraceScene& scene, const StarlightInput& input);

    // The edits of the document's commands (SessionCommands), each keeping the history whole.
    // `step` after the steps in effect, in place of those that could be redone, and in effect; its
    // `rays` (taken only once it is recorded) are kept for whatever asks for them at once. When
    // memory runs out (std::bad_alloc) the steps that could be redone may be gone, and `step` is not recorded.
    void Add(const Step& step, TracedRays& rays);
    // The last step in effect undone, or the next undone step in effect again.
    void StepBack();
    void StepForward();
    // The steps that could be redone forgotten; false when there were none.
    bool ForgetUndone();
    // The oldest `count` steps forgotten (at most those in effect).
    void ForgetOldest(std::size_t count);

private:
    Steps steps_;
    std::size_t done_ = 0;
    // The rays of the press just recorded, which whatever follows the history asks for at once.
    std::size_t cachedStep_ = kNoStep;
    TracedRays cachedRays_;
    static constexpr std::size_t kNoStep = ~std::size_t{0};
};
