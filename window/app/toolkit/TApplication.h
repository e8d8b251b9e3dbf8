// The application object: creates the forms, runs the message loop, shows escaped exceptions.
#pragma once

#include "window/app/toolkit/Events.h"
#include "window/app/toolkit/Exception.h"

#include <QApplication>
#include <QString>
#include <memory>
#include <new>
#include <vector>

class TForm;

// Stores the new object in `reference` before its constructor runs, so the constructor can
// reach the form through it; if the constructor throws, `reference` is null again.
template <class Form>
void MakeForm(Form*& reference, TComponent* owner)
{
    void* memory = ::operator new(sizeof(Form));
    reference = static_cast<Form*>(memory);
    try {
        new (memory) Form(owner);
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
}

class TApplication : public QObject {
public:
    // Makes the Qt application; there is one, reachable as Application.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize() {}

    // Creates a form into `reference` (see MakeForm); the first one becomes the main window.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        MakeForm(reference, this);
        Adopt(reference);
    }

    // Shows the main window and dispatches messages until it closes.
    int Run();

    void ShowException(const Exception& e);

    // The caption of message boxes: the executable's name.
    QString Title;
    TForm* MainForm() const { return mainForm_; }

private:
    void Adopt(TForm* form);

    std::unique_ptr<QApplication> qt_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
};

extern TApplication* Application;

// Shown for an escaped exception that carries no message of its own.
QString UnknownFailure();
