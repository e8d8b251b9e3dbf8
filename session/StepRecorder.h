// Collects the rays the tracers march into a step, while it is installed.
#pragma once

#include "session/Step.h"

class StepRecorder : public RayRecorder {
public:
    // Listens to the tracers from now until destroyed, handing every ray on to the previous
    // listener too, which alone listens again then.
    explicit StepRecorder(std::vector<RecordedRay>& into);
    ~StepRecorder() override;
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

    void Record(RayRole role, const MarchResult& march, const RayPath& path, std::uint32_t penColour,
                int penWidth) override;

private:
    std::vector<RecordedRay>& into_;
    RayRecorder* previous_;
};
