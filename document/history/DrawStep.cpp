// Drawing a recorded step again from its inputs, on the scene it keeps.
#include "document/history/DrawStep.h"

#include "document/history/History.h"

void DrawSceneStep(const SceneStep& scene, const TracedRays& retraced, DrawingSurface& surface)
{
    // As a fresh session of the same clicks would leave the layer.
    surface.Blank();
    if (scene.erasedBefore)
        surface.Erase();
    if (!scene.presses.empty())
        surface.Draw(retraced);
}

void DrawStep(const Step& step, DrawingSurface& surface)
{
    switch (step.kind) {
    case StepKind::Erase: surface.Erase(); break;
    case StepKind::Scene:
        DrawSceneStep(*step.scene, step.scene->presses.empty() ? TracedRays{} : History::TraceStep(step).rays, surface);
        break;
    // Drawing needs no share of the eyepiece's light.
    case StepKind::Press: surface.Draw(History::TraceStep(step, false).rays); break;
    case StepKind::Starlight: surface.Draw(History::TraceStep(step).rays); break;
    }
}
