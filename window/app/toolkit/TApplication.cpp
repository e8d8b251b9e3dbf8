/*
 * Owns the Qt application and the adopted forms, runs the event loop and turns exceptions from
 * event handlers into error boxes. Forms are adopted first, then Run shows the main one and loops
 * until the last window closes.
 */
#include "window/app/toolkit/TApplication.h"

#include "window/app/toolkit/MessageBox.h"
#include "window/app/toolkit/TForm.h"

#include <QFileInfo>

TApplication* Application = nullptr;

QString UnknownFailure()
{
    return QCoreApplication::translate("Window", "処理の途中で原因の分からないエラーが起きました。もう一度操作してください。");
}

namespace {

// Any exception that escapes a handler is shown, and the loop goes on: a failed allocation in
// one click must not end the program and take the drawing with it.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        // Exception is caught ahead of its base std::exception, so its QString is shown without a
        // detour through what(). A failed event is reported as handled.
        try {
            return QApplication::notify(receiver, event);
        } catch (const Exception& e) {
            if (Application)
                Application->ShowException(e);
        } catch (const std::exception& e) {
            if (Application)
                Application->ShowException(Exception(QString::fromUtf8(e.what())));
        } catch (...) {
            if (Application)
                Application->ShowException(Exception(UnknownFailure()));
        }
        return true;
    }
};

} // namespace

TApplication::TApplication(int& argc, char** argv)
{
    // An existing QApplication is used and not owned. It must exist before the title is derived
    // from the program's path.
    if (QApplication::instance() == nullptr)
        qt_ = std::make_unique<GuardedApplication>(argc, argv);
    Title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (Title.isEmpty() && argc > 0)
        Title = QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName();
    Application = this;
}

TApplication::~TApplication()
{
    // Newest first, and in the body, because qt_ is destroyed only after it and widgets must not
    // outlive their QApplication.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete *it;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Adopt(TForm* form)
{
    forms_.push_back(form);
    // The first form adopted becomes the main one.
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
