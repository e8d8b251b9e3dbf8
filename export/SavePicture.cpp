/*
 * Writes the picture in the format its path selects, returning nothing on success or a message for
 * the user on failure.
 */
#include "export/SavePicture.h"

#include "export/PictureFormats.h"

#include <QDir>
#include <QSaveFile>

std::optional<QString> SavePicture(const PictureContent& content, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const PictureFormat* format = FormatOfFile(path);
    if (!format)
        return QStringLiteral("「%1」は保存できる形式ではありません。\n"
                              "拡張子を .png、.bmp、.svg、.pdf のどれかにしてください。")
            .arg(shown);
    // Data goes to a temporary file, so an existing picture stays intact until the commit replaces
    // it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("「%1」に保存できません: %2\n書き込める場所を選んでください。").arg(shown, file.errorString());
    QString error;
    if (!format->write(content, file, error)) {
        file.cancelWriting();
        return QStringLiteral("「%1」に画像を書けませんでした: %2\nディスクの空きを確かめて、もう一度保存してください。")
            .arg(shown, error);
    }
    // Buffered writes can still fail here, so success is known only after this.
    if (!file.commit())
        return QStringLiteral("「%1」に画像を書けませんでした: %2\nディスクの空きと書き込みの権限を確かめてください。")
            .arg(shown, file.errorString());
    return std::nullopt;
}
