// The scenes last opened or saved, newest first, as ファイル > 最近のシーン lists them; remembered.
#pragma once

#include <QString>
#include <QStringList>

inline constexpr int kRecentScenes = 8;

// `list` with `path` at its head, once, and no more than kRecentScenes long.
QStringList WithNewest(QStringList list, const QString& path);

// The remembered list, and changes to it.
QStringList RecentScenes();
void RememberScene(const QString& path);
void ForgetScene(const QString& path);
void ClearRecentScenes();
