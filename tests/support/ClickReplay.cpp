#include "tests/support/ClickReplay.h"

#include "window/app/Unit1.h"
#include "document/model/Document.h"
#include "window/session/Session.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

void ClickAt(TImage& scene, int x, int y)
{
    // The middle of the pixel, so that the control's mapping gives back (x, y) at any scale.
    const QPointF at((x + 0.5) * scene.width() / 1000.0, (y + 0.5) * scene.height() / 700.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, scene.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&scene, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, scene.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&scene, &release);
}

} // namespace

void ReplayActions(TForm1& form, Document& document, Session& session, const std::vector<ReplayAction>& actions)
{
    for (const ReplayAction& action : actions) {
        switch (action.what) {
        case ReplayAction::ChooseKind: document.SetKind(action.kind); break;
        case ReplayAction::Start:
            document.SetRole(MouseRole::Start);
            ClickAt(*form.Image2, action.x, action.y);
            break;
        case ReplayAction::End:
            document.SetRole(MouseRole::End);
            ClickAt(*form.Image2, action.x, action.y);
            break;
        case ReplayAction::Erase: form.BitBtn1->click(); break;
        case ReplayAction::Starlight: session.Starlight(action.starlight); break;
        }
    }
}
