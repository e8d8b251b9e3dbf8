/*
 * Puts a recorder in front of the tracers' current listener for its lifetime; nested recorders
 * must be destroyed in reverse order.
 */
#include "session/StepRecorder.h"

#include "trace/TracerTarget.h"

StepRecorder::StepRecorder(std::vector<RecordedRay>& into) : into_(into), previous_(Tracers.recorder)
{
    Tracers.recorder = this;
}

StepRecorder::~StepRecorder() { Tracers.recorder = previous_; }

void StepRecorder::Record(RayRole role, const MarchResult& march, const RayPath& path, std::uint32_t penColour,
                          int penWidth)
{
    // Segments join consecutive points, so a drawn ray of 3 segments keeps 4 vertices, an undrawn
    // one only 3.
    const int count = march.Drawn() ? march.segments + 1 : march.segments;
    RecordedRay ray{role, march, {}, penColour, penWidth};
    ray.vertices.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ray.vertices.push_back({path.xs[i], path.ys[i]});
    into_.push_back(std::move(ray));
    if (previous_)
        previous_->Record(role, march, path, penColour, penWidth);
}
