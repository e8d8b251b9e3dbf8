// The recorded steps of a session, whose rays are traced again when asked for.
#pragma once

#include "document/history/Step.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

class Document;

class History {
public:
    using Steps = std::deque<Step>; // grows without copying what it holds
    using RaysUse = std::function<void(std::size_t step, const TracedRays& rays)>;

    explicit History(Document& document) : document_(document) {}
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

    // The steps from `from` up to `to` (at most the steps in effect) traced again in order, each
    // on the scene it was traced on, with exactly the rays it traced then (in drawing order; a
    // scene step's are its re-trace), handed to `use`. The scene in use is as it was afterwards.
    void ForEachRays(std::size_t from, std::size_t to, const RaysUse& use) const;
    // One step's rays, as ForEachRays gives them.
    TracedRays Rays(std::size_t step) const;

    // The rays a scene step traces again, from the start point its first press was aimed from, on
    // the scene in use.
    TracedPress TraceAgain(const std::vector<ReplayedPress>& presses) const;
    // A starlight's rays on the scene in use: through its entrance (the built-in tube's where it
    // names none), with its eyepiece taking the light.
    TracedRays TraceStarlight(const StarlightInput& input) const;

private:
    // The window's session edits the steps; everyone else reads them.
    friend class Session;

    Document& document_;
    Steps steps_;
    std::size_t done_ = 0;
    // The rays of the press just recorded, which whatever follows the history asks for at once.
    std::size_t cachedStep_ = kNoStep;
    TracedRays cachedRays_;
    static constexpr std::size_t kNoStep = ~std::size_t{0};
};
