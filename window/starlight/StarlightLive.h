// What one opening of the starlight dialog does to the session: the starlight follows the dialog
// as it changes, and all of it is one undo step (one for each 新しく追加), or nothing when cancelled.
#pragma once

#include "kernel/study/Starlight.h"

#include <cstddef>

class Session;

class StarlightLive {
public:
    explicit StarlightLive(Session& session) : session_(session) {}
    StarlightLive(const StarlightLive&) = delete;
    StarlightLive& operator=(const StarlightLive&) = delete;

    // The input changed: the step this opening made last is undone and made again with `input`.
    // The first change moves the last starlight since the last erase, or traces one when there is none.
    void Change(const StarlightInput& input);
    // 新しく追加: a new starlight at `input`, which the changes after it move; what was made before stays.
    void Add(const StarlightInput& input);
    // OK: what this opening made stays; when it made nothing, a new starlight at `input`.
    void Keep(const StarlightInput& input);
    // Cancel: the session as it was when the dialog opened (its steps can be redone).
    void TakeBack();

private:
    // After a step was asked for with `before` steps done: whether the session recorded it.
    void Made(std::size_t before);

    Session& session_;
    std::size_t kept_ = 0;    // steps of this opening that later ones do not replace
    bool live_ = false;       // the session's last step is this opening's, and a change replaces it
    bool traces_ = false;     // that step traced a new starlight rather than moving one
    std::size_t liveDone_ = 0; // the session's Done() just after that step
};
