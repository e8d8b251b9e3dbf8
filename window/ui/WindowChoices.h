// The ray kind and the mouse role as the window's radio buttons show them: the one place that
// says which button stands for which.
#pragma once

#include "kernel/trace/TracePress.h"

#include <QMetaObject>
#include <memory>
#include <vector>

class TForm1;

RayKind ChosenKind(const TForm1& form);
MouseRole ChosenRole(const TForm1& form);
void ShowKind(TForm1& form, RayKind kind);
void ShowRole(TForm1& form, MouseRole role);

class Document;

// Keeps the document's kind and role and the radio buttons the same while it lives: a button the
// user or the handler checks sets the document's value, a value the document is given checks its button.
class ChoicesShown {
public:
    ChoicesShown(TForm1& form, Document& document);
    ~ChoicesShown();
    ChoicesShown(const ChoicesShown&) = delete;
    ChoicesShown& operator=(const ChoicesShown&) = delete;

private:
    std::vector<QMetaObject::Connection> connections_;
    // The document may outlive this binding and keeps its listener.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
