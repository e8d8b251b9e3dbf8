// --report (and --save-scene beside it) without a picture: the actions done on the document and the
// kernel alone, no window made.
#pragma once

#include "program/commandline/CommandLine.h"

#include <QJsonObject>
#include <functional>
#include <optional>

class Document;

// Exit code: 0 written, 1 when the scene, the report or the saved scene could not be made or
// written (the reason on standard error).
int RunReportMode(const Invocation& invocation);

// What the window would show in a box.
using SayInBox = std::function<void(const QString& text)>;
// The picture made and saved once the actions are done: why it could not be, or nothing.
using SavePictureNow = std::function<std::optional<QString>()>;

// On `document`, whose commands stop when memory runs out (whatever layer they draw on): the scene
// the command line names opened as a step, saved if asked for, the actions done, then the picture
// (when given) and the report written. Exit code as RunReportMode's.
int RunSession(Document& document, const Invocation& invocation, const SayInBox& say, const SavePictureNow& picture = {});

// The picture of a document, set up on it before anything is done (the layer it draws on).
using PictureOn = std::function<SavePictureNow(Document& document)>;
// RunSession on a new document of the built-in scene, what a box would show on standard error.
int RunOnNewDocument(const Invocation& invocation, const PictureOn& pictureOn);

// The report whole to `file` ("-": standard output), or nothing and the reason; a designed
// telescope's figures beside the actions.
std::optional<QString> WriteReport(const Document& document, const QString& file, const std::optional<QJsonObject>& design);

// `text` on standard error as one line after the program's name.
void PrintLine(const QString& text);

// What the window would show in a box, said on standard error instead: a line a paragraph.
void SayAsBox(const QString& text);

// What is said when memory runs out while the actions are done, written out ahead.
const char* CannotGoOnForLackOfMemory();
