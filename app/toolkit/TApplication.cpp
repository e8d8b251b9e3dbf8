/*
 * Wraps the Qt application for the program's run: the constructor creates it unless one already
 * exists, Adopt collects the forms, and Run shows the first one adopted and enters the event loop.
 * Toolkit exceptions escaping an event handler end in ShowException.
 */
#include "app/toolkit/TApplication.h"

#include "app/toolkit/MessageBox.h"
#include "app/toolkit/TForm.h"

#include <QFileInfo>

TApplication* Application = nullptr;

namespace {

// An exception of the toolkit's class that escapes a handler is shown, and the loop goes on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            // Catches Exception and its subclasses only; std::bad_alloc, for one, passes through.
            return QApplication::notify(receiver, event);
        } catch (const Exception& e) {
            if (Application)
                Application->ShowException(e);
            return true;
        }
    }
};

} // namespace

TApplication::TApplication(int& argc, char** argv)
{
    if (QApplication::instance() == nullptr)
        qt_ = std::make_unique<GuardedApplication>(argc, argv);
    // The path is known only once the application object above exists.
    Title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (Title.isEmpty() && argc > 0)
        Title = QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName();
    Application = this;
}

TApplication::~TApplication()
{
    // Newest first, and before qt_ goes with the members: widgets must not outlive the
    // QApplication.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete *it;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Adopt(TForm* form)
{
    forms_.push_back(form);
    if (!mainForm_)
        mainForm_ = form;
}

int TApplication::Run()
{
    if (!mainForm_)
        return 0;
    QApplication::setQuitOnLastWindowClosed(true);
    mainForm_->show();
    return QApplication::exec();
}

void TApplication::ShowException(const Exception& e) { ShowErrorBox(e.Message); }
