// Building the scene filter from the readers Qt has loaded.
#include "window/workbench/SceneFileFilter.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QStringList>

namespace {

// Formats a scene is read from (those the loader recognises), by reader name, with the extensions
// files of it carry. One whose plugin is not installed is left out of the dialog.
const std::pair<const char*, const char*> kSceneFormats[] = {
    {"png", "*.png"}, {"bmp", "*.bmp"}, {"gif", "*.gif"}, {"jpeg", "*.jpg *.jpeg"},
    {"pbm", "*.pbm"}, {"pgm", "*.pgm"}, {"ppm", "*.ppm"}, {"xpm", "*.xpm"},
};

} // namespace

QString SceneFileFilter()
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList patterns;
    for (const auto& [format, extensions] : kSceneFormats)
        if (readable.contains(QByteArray(format)))
            patterns << QString::fromLatin1(extensions);
    return QCoreApplication::translate("Workbench", "シーンの画像 (%1);;すべてのファイル (*)").arg(patterns.join(QLatin1Char(' ')));
}
