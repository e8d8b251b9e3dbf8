// The recorded steps of a session, whose rays are traced again when asked for.
#pragma once

#include "session/Step.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

class Session;

class History {
public:
    using Steps = std::deque<Step>; // grows without copying what it holds
    using RaysUse = std::function<void(std::size_t step, const std::vector<RecordedRay>& rays)>;

    std::size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }
    const Step& operator[](std::size_t i) const { return steps_[i]; }
    const Step& back() const { return steps_.back(); }
    Steps::const_iterator begin() const { return steps_.begin(); }
    Steps::const_iterator end() const { return steps_.end(); }

    // The steps from `from` up to `to` (at most the steps in effect) traced again in order, each
    // on the scene it was traced on, with exactly the rays it traced then (in drawing order; a
    // scene step's are its re-trace), handed to `use`. Nothing is drawn and the window is left as
    // it was.
    void ForEachRays(std::size_t from, std::size_t to, const RaysUse& use) const;
    // One step's rays, as ForEachRays gives them.
    std::vector<RecordedRay> Rays(std::size_t step) const;

private:
    friend class Session;
    explicit History(Session& session) : session_(session) {}

    Steps steps_;
    Session& session_;
};
