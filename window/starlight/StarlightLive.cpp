// Replacing the dialog's own last step, so that a drag leaves one step however far it went.
#include "window/starlight/StarlightLive.h"

#include "document/history/MovedStarlight.h"
#include "window/session/Session.h"

void StarlightLive::Change(const StarlightInput& input)
{
    // A step the session could not record (memory ran out) is not there to undo.
    if (live_ && session_.Done() == liveDone_)
        session_.Undo();
    else
        traces_ = !LastStarlight(session_.Steps()).has_value();
    const std::size_t before = session_.Done();
    if (traces_)
        session_.Starlight(input);
    else
        session_.MoveStarlight(input);
    Made(before);
}

void StarlightLive::Made(std::size_t before)
{
    live_ = session_.Done() == before + 1;
    liveDone_ = session_.Done();
}

void StarlightLive::Add(const StarlightInput& input)
{
    kept_ += live_;
    const std::size_t before = session_.Done();
    session_.Starlight(input);
    traces_ = true;
    Made(before);
}

void StarlightLive::Keep(const StarlightInput& input)
{
    if (!live_ && kept_ == 0)
        session_.Starlight(input);
}

void StarlightLive::TakeBack()
{
    for (std::size_t i = kept_ + live_; i > 0; --i)
        session_.Undo();
}
