// Where the layer was last made whole, which the history keeps as steps come and go instead of
// looking back at every press: the same answer as looking back, after adds, undos and cuts.
#include "document/history/History.h"
#include "document/history/ShownSteps.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// P press, S starlight, E erase, C scene step.
StepKind KindOf(char c)
{
    switch (c) {
    case 'S': return StepKind::Starlight;
    case 'E': return StepKind::Erase;
    case 'C': return StepKind::Scene;
    default: return StepKind::Press;
    }
}

void Add(History& history, char kind)
{
    TracedRays none;
    history.Add(Step{KindOf(kind)}, none);
}

// Looking back from `done`, as the layer's rule says.
std::size_t LookingBack(const History& history, std::size_t done)
{
    for (std::size_t i = done; i > 0; --i)
        if (!DrawsOnLayer(history[i - 1].kind))
            return i - 1;
    return 0;
}

void ExpectAsLookingBack(const History& history, const std::string& name)
{
    for (std::size_t done = 0; done <= history.size(); ++done)
        EXPECT_EQ(history.WholeFrom(done), LookingBack(history, done)) << name << " done " << done;
}

} // namespace

TEST(History, WhereTheLayerWasMadeWholeIsWhatLookingBackFinds)
{
    for (const std::string steps : {"", "P", "PPP", "E", "PEP", "PPCPSP", "CEPPS", "SSEEPCCP", "PPPPEPPPCPPPP"}) {
        History history;
        for (char c : steps)
            Add(history, c);
        ExpectAsLookingBack(history, steps);
    }
}

TEST(History, TheWholeStepIsKeptThroughUndoRedoAndCuts)
{
    History history;
    for (char c : std::string("PPEPPCPP"))
        Add(history, c);
    // Two undone and replaced by others: the new ones follow the steps still in effect.
    history.StepBack();
    history.StepBack();
    history.StepBack();
    Add(history, 'P');
    Add(history, 'E');
    Add(history, 'P');
    ExpectAsLookingBack(history, "after undo");
    EXPECT_EQ(history.WholeFrom(history.Done()), 6u);
    // The steps before the erase at 2 forgotten, as running out of memory does.
    history.ForgetOldest(history.WholeFrom(4));
    ASSERT_EQ(history.size(), 6u);
    ExpectAsLookingBack(history, "after the cut");
    EXPECT_EQ(FirstShownStep(history, history.Done()), 5u) << "just after the last erase";
    // Cut inside a run of presses: the run now reaches back to the first step.
    history.ForgetOldest(1);
    ExpectAsLookingBack(history, "cut in a run");
}

// A scene step traces again what the layer shows: the presses and starlights since the last erase,
// whether a scene step since has traced some of them again or not.
TEST(History, ASceneStepTracesAgainThePressesSinceTheLastErase)
{
    History history;
    const auto press = [&](int x) {
        TracedRays none;
        history.Add(Step{StepKind::Press, {x, 300, MouseRole::End, RayKind::Single}, {200, 300}}, none);
    };
    press(500);
    auto scene = history.SceneStepAfter(nullptr);
    EXPECT_FALSE(scene->erasedBefore);
    ASSERT_EQ(scene->presses.size(), 1u) << "without an erase, from the first step";

    Add(history, 'E');
    press(600);
    Step starlight{StepKind::Starlight};
    starlight.starlight = {-2, 3};
    TracedRays none;
    history.Add(starlight, none);
    scene = history.SceneStepAfter(nullptr);
    EXPECT_TRUE(scene->erasedBefore);
    ASSERT_EQ(scene->presses.size(), 2u);
    EXPECT_EQ(scene->presses[0].press.x, 600);
    EXPECT_FALSE(scene->presses[0].starlight);
    EXPECT_EQ(scene->presses[1].starlight, (StarlightInput{-2, 3}));

    // After that scene step, one more press: the scene step's two, then the press.
    history.Add(Step{StepKind::Scene, {}, {}, {}, {}, scene}, none);
    press(700);
    scene = history.SceneStepAfter(nullptr);
    EXPECT_TRUE(scene->erasedBefore);
    ASSERT_EQ(scene->presses.size(), 3u);
    EXPECT_EQ(scene->presses[0].press.x, 600);
    EXPECT_EQ(scene->presses[2].press.x, 700);
}
