// PNG encoding through Qt's writer, then the whole file written at once.
#include "document/scenefile/SaveScene.h"

#include "document/scenefile/LoadScene.h"
#include "document/wholefile/WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

// Encodes a scene as PNG in memory and touches the disk only once all its bytes exist.
// SaveSceneFile checks the picture, encodes it through EncodeScenePng and hands the bytes to
// WriteWholeFile. An empty array from EncodeScenePng means that encoding failed; that and a failed
// write both become a CannotWrite refusal.
QByteArray EncodeScenePng(const Scene& scene, const SceneTexts& moreTexts)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    for (const auto& [key, value] : MetadataTexts(scene.metadata))
        writer.setText(key, value);
    for (const auto& [key, value] : moreTexts)
        writer.setText(key, value);
    // The writer would add texts the picture itself carries; only the metadata's are wanted.
    const QImage pixels(scene.picture.constBits(), scene.picture.width(), scene.picture.height(),
                        scene.picture.bytesPerLine(), scene.picture.format());
    if (!writer.write(pixels))
        return {};
    return buffer.data();
}

std::optional<SceneRefusal> SaveSceneFile(const QString& path, const Scene& scene, Reader reader, const SceneTexts& moreTexts)
{
    const QString name = QFileInfo(path).fileName();
    // Checked before encoding, so that a refused picture never reaches the path. The refusal names
    // the file without its folder.
    if (auto refusal = CheckScenePicture(scene.picture, name))
        return refusal;
    const QByteArray png = EncodeScenePng(scene, moreTexts);
    if (png.isEmpty())
        return Refuse(SceneProblem::CannotWrite, name, QStringLiteral("the PNG encoder failed"));
    if (const auto failure = WriteWholeFile(path, png, reader))
        return Refuse(SceneProblem::CannotWrite, name, failure->reason);
    return std::nullopt;
}
