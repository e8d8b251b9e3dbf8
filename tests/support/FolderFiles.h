// Reading, putting and listing the files of a test's folder, to see what a write left there.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file's bytes, or "(unreadable)" when it cannot be opened.
QByteArray Contents(const QString& path);
// Writes `bytes` as the file's whole content; a failure fails the test.
void Put(const QString& path, const QByteArray& bytes);
// Every entry of the folder, hidden ones included, by name.
QStringList Entries(const QString& folder);
