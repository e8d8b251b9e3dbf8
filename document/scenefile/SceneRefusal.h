// Why a scene file was not opened or not written, in one message for the user.
#pragma once

#include <QString>

enum class SceneProblem {
    Unreadable,       // the file cannot be opened or read
    NotAFile,         // a FIFO, a device or a socket: reading it might never end
    NotAnImage,       // in no format a scene is read from (SVG among them)
    Corrupt,          // truncated or broken image data
    TooLarge,         // claims more pixels than are decoded safely
    FileTooLarge,     // more bytes than any scene picture needs
    WrongSize,        // an image, but not 1000 x 700
    BottomLeftNotFree, // the pixel that sets the transparent colour is not free space
    CannotWrite,      // saving failed; the old file, if any, is untouched
};

struct SceneRefusal {
    SceneProblem problem;
    QString japanese;
    QString english; // from the translation; the Japanese where the program has none built in
    // Both languages, Japanese first, for one message box or one line on standard error each; the
    // chosen one alone once a language is chosen.
    QString Message() const;
};

// The message of `problem` about the scene `name`, its placeholders %2, %3 filled from `a`, `b`.
SceneRefusal Refuse(SceneProblem problem, const QString& name, const QString& a = {}, const QString& b = {});
