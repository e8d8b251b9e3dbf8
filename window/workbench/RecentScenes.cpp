// The recent scenes in the program's settings, as whole paths so that any folder can open them.
#include "window/workbench/RecentScenes.h"

#include "window/app/settings/ProgramSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <functional>

namespace {

const QString kRecentKey = QStringLiteral("scene/recent");

QStringList ListIn(const QSettings& settings)
{
    QStringList list = settings.value(kRecentKey).toStringList();
    // A hand-edited store may hold more, or empty entries.
    list.removeAll(QString());
    return list.mid(0, kRecentScenes);
}

// Several windows may change the list at once (three started together, each opening a scene):
// read, changed and written under one lock file beside the settings, with what another wrote read
// first, so that no entry is lost. Settings kept in memory only need no lock.
void Change(const std::function<QStringList(QStringList)>& change)
{
    QSettings settings = ProgramSettings();
    const bool onDisk = settings.fileName() != QDir::rootPath();
    QLockFile lock(settings.fileName() + QStringLiteral(".recent-lock"));
    // Without the lock (a folder that takes no lock file) the change is made all the same.
    // The folder as the settings' own write would make it, so that the first run can take the lock too.
    if (onDisk && QDir().mkpath(QFileInfo(settings.fileName()).path()))
        lock.lock();
    const QDateTime before = QFileInfo(settings.fileName()).lastModified();
    settings.sync();
    settings.setValue(kRecentKey, change(ListIn(settings)));
    settings.sync();
    // Another instance's settings read the file again only if its size or its time (to the
    // millisecond) changed, and the file system's clock may tick more coarsely than that: a list of
    // the same length written in the same tick would go unseen. Each change moves the time on.
    if (onDisk && before.isValid() && QFileInfo(settings.fileName()).lastModified() <= before) {
        QFile written(settings.fileName());
        if (written.open(QIODevice::ReadOnly))
            written.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime);
    }
}

} // namespace

QStringList WithNewest(QStringList list, const QString& path)
{
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentScenes)
        list.removeLast();
    return list;
}

QStringList RecentScenes() { return ListIn(ProgramSettings()); }

void RememberScene(const QString& path)
{
    Change([absolute = QFileInfo(path).absoluteFilePath()](QStringList list) { return WithNewest(std::move(list), absolute); });
}

void ForgetScene(const QString& path)
{
    Change([absolute = QFileInfo(path).absoluteFilePath()](QStringList list) {
        list.removeAll(absolute);
        return list;
    });
}

void ClearRecentScenes() { ProgramSettings().remove(kRecentKey); }
