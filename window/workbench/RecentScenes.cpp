// The recent scenes in the program's settings, as whole paths so that any folder can open them.
#include "window/workbench/RecentScenes.h"

#include "window/app/settings/ProgramSettings.h"

#include <QFileInfo>

namespace {

const QString kRecentKey = QStringLiteral("scene/recent");

void Store(const QStringList& list) { ProgramSettings().setValue(kRecentKey, list); }

} // namespace

QStringList WithNewest(QStringList list, const QString& path)
{
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentScenes)
        list.removeLast();
    return list;
}

QStringList RecentScenes()
{
    QStringList list = ProgramSettings().value(kRecentKey).toStringList();
    // A hand-edited store may hold more, or empty entries.
    list.removeAll(QString());
    return list.mid(0, kRecentScenes);
}

void RememberScene(const QString& path) { Store(WithNewest(RecentScenes(), QFileInfo(path).absoluteFilePath())); }

void ForgetScene(const QString& path)
{
    QStringList list = RecentScenes();
    list.removeAll(QFileInfo(path).absoluteFilePath());
    Store(list);
}

void ClearRecentScenes() { ProgramSettings().remove(kRecentKey); }
