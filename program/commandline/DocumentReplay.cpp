// The actions as the document's commands, in the order given.
#include "program/commandline/DocumentReplay.h"

#include "document/model/Document.h"

#include <QCoreApplication>

void ReplayCommands(Document& document, const std::vector<ReplayAction>& actions, const std::function<void(const QString&)>& say)
{
    SessionCommands& commands = document.Commands();
    for (const ReplayAction& action : actions) {
        switch (action.what) {
        case ReplayAction::ChooseKind: document.SetKind(action.kind); break;
        case ReplayAction::Start:
            document.SetRole(MouseRole::Start);
            commands.Press(action.x, action.y);
            // The window's press handler says so in a box, and still fires the ray.
            if (commands.StartRefused())
                say(QCoreApplication::translate("Form1", "白い場所をクリックしてください"));
            break;
        case ReplayAction::End:
            document.SetRole(MouseRole::End);
            commands.Press(action.x, action.y);
            break;
        case ReplayAction::Erase: commands.Erase(); break;
        case ReplayAction::Starlight: commands.Starlight(action.starlight); break;
        }
    }
}
