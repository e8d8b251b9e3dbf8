// Reading, checking and converting a scene file.
#include "document/scenefile/LoadScene.h"

#include "kernel/scene/ScenePlane.h"
#include "document/scenefile/CompleteFile.h"
#include "document/scenefile/PrimaryText.h"
#include "document/scenefile/ReflectanceText.h"
#include "document/scenefile/AcceptanceText.h"
#include "document/wholefile/NativeName.h"
#include "document/language/ChosenLanguage.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QImageReader's limit is process-wide: set for this read only, then put back.
class DecodeLimit {
public:
    DecodeLimit() : saved_(QImageReader::allocationLimit()) { QImageReader::setAllocationLimit(kDecodeLimitMegabytes); }
    ~DecodeLimit() { QImageReader::setAllocationLimit(saved_); }
    DecodeLimit(const DecodeLimit&) = delete;
    DecodeLimit& operator=(const DecodeLimit&) = delete;

private:
    int saved_;
};

// Whether a picture of this size, at four bytes a pixel, would pass the decoder's limit.
bool SafeToDecode(QSize size)
{
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return bytes <= qint64(kDecodeLimitMegabytes) * 1024 * 1024;
}

std::optional<SceneRefusal> CheckSize(QSize size, const QString& name)
{
    const QString width = QString::number(size.width()), height = QString::number(size.height());
    if (!SafeToDecode(size))
        return Refuse(SceneProblem::TooLarge, name, width, height);
    if (size != QSize(kPlaneWidth, kPlaneHeight))
        return Refuse(SceneProblem::WrongSize, name, width, height);
    return std::nullopt;
}

// A fresh picture, so that none of the file's text chunks travels on with the pixels: the
// metadata lives in SceneMetadata alone, and a writer would otherwise copy the old texts out.
QImage PixelsOnly(const QImage& bgr)
{
    QImage out(bgr.size(), QImage::Format_BGR888);
    for (int y = 0; y < bgr.height(); ++y)
        std::memcpy(out.scanLine(y), bgr.constScanLine(y), static_cast<std::size_t>(bgr.width()) * 3);
    return out;
}

// A translucent pixel counts as what it shows on white paper, so a transparent background is free space.
QImage OnWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return PixelsOnly(image.convertToFormat(QImage::Format_BGR888));
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_BGR888);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* p = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x, p += 3) {
            const int a = qAlpha(in[x]);
            const auto blend = [a](int c) { return static_cast<std::uint8_t>((c * a + 255 * (255 - a) + 127) / 255); };
            p[0] = blend(qBlue(in[x]));
            p[1] = blend(qGreen(in[x]));
            p[2] = blend(qRed(in[x]));
        }
    }
    return out;
}

QString TextOf(const QImage& image, const char* key)
{
    const QString k = QLatin1String(key);
    return image.textKeys().contains(k) ? image.text(k) : QString();
}

struct SpecialFile {
    bool (*is)(mode_t mode);
    const char* kind; // translated in the context "SceneRefusal", as the refusal it is said in
};

constexpr std::array kSpecialFiles{
    SpecialFile{[](mode_t m) { return S_ISFIFO(m); }, QT_TRANSLATE_NOOP("SceneRefusal", "名前付きパイプ")},
    SpecialFile{[](mode_t m) { return S_ISCHR(m); }, QT_TRANSLATE_NOOP("SceneRefusal", "キャラクターデバイス")},
    SpecialFile{[](mode_t m) { return S_ISBLK(m); }, QT_TRANSLATE_NOOP("SceneRefusal", "ブロックデバイス")},
    SpecialFile{[](mode_t m) { return S_ISSOCK(m); }, QT_TRANSLATE_NOOP("SceneRefusal", "ソケット")},
};

// A pipe with no writer, a terminal or a socket would keep the read waiting forever: such a name is
// refused from its status alone, before anything opens it.
std::optional<SceneRefusal> CheckNotSpecial(const QString& path, const QString& name)
{
    struct stat status;
    if (::stat(NativeName(path).constData(), &status) != 0)
        return std::nullopt; // the open says why
    for (const SpecialFile& special : kSpecialFiles)
        if (special.is(status.st_mode))
            // The refusal's English says %2, its Japanese %3.
            return Refuse(SceneProblem::NotAFile, name, TranslatedInto(ChosenLanguage::English, "SceneRefusal", special.kind),
                          QString::fromUtf8(special.kind));
    return std::nullopt;
}

} // namespace

std::optional<SceneRefusal> CheckScenePicture(const QImage& picture, const QString& name)
{
    if (auto refusal = CheckSize(picture.size(), name))
        return refusal;
    const int blue = qBlue(picture.pixel(0, kPlaneHeight - 1));
    if (blue != mcFree)
        return Refuse(SceneProblem::BottomLeftNotFree, name, QString::number(blue));
    return std::nullopt;
}

SceneLoad LoadSceneFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (auto refusal = CheckNotSpecial(path, name))
        return *refusal;
    // Opened by its bytes (NativeName): Qt's own encoding of the name would change one that is not UTF-8.
    QFile file;
    const int fd = ::open(NativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Refuse(SceneProblem::Unreadable, name, QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Refuse(SceneProblem::Unreadable, name, file.errorString());
    }
    const qint64 size = file.size();
    if (size > kMaxSceneFileBytes)
        return Refuse(SceneProblem::FileTooLarge, name, QString::number(size / (1024 * 1024)),
                      QString::number(kMaxSceneFileBytes / (1024 * 1024)));
    // At most one byte past the limit, so that a device without a size (a pipe) cannot fill memory.
    const QByteArray bytes = file.read(kMaxSceneFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Refuse(SceneProblem::Unreadable, name, file.errorString());
    return LoadSceneBytes(bytes, name);
}

SceneLoad LoadSceneBytes(const QByteArray& bytes, const QString& name)
{
    if (bytes.size() > kMaxSceneFileBytes)
        return Refuse(SceneProblem::FileTooLarge, name, QString::number(bytes.size() / (1024 * 1024)),
                      QString::number(kMaxSceneFileBytes / (1024 * 1024)));
    const char* format = SceneReaderFor(bytes);
    if (!format)
        return Refuse(SceneProblem::NotAnImage, name);
    if (!LooksComplete(format, bytes))
        return Refuse(SceneProblem::Corrupt, name, QStringLiteral("the file ends before its data does"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // That format's reader alone: no other plugin (SVG above all) is asked whether it knows the bytes.
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const DecodeLimit limit; // from the first look at the header on
    if (!reader.canRead())
        return Refuse(SceneProblem::Corrupt, name, reader.errorString());
    // The header's size, where the format gives one, refuses a wrong or huge picture before decoding.
    const QSize claimed = reader.size();
    if (claimed.isValid())
        if (auto refusal = CheckSize(claimed, name))
            return *refusal;

    const QImage image = reader.read();
    if (image.isNull())
        return Refuse(SceneProblem::Corrupt, name, reader.errorString());

    LoadedScene loaded;
    loaded.scene.picture = OnWhite(image);
    if (auto refusal = CheckScenePicture(loaded.scene.picture, name))
        return *refusal;
    loaded.scene.metadata = ParseMetadata(TextOf(image, kTitleKey), TextOf(image, kEyepieceKey),
                                          TextOf(image, kEntranceKey), name, loaded.warnings);
    if (const QString primary = TextOf(image, kPrimaryKey); !primary.isNull()) {
        if (const auto own = ParsePrimary(primary))
            loaded.scene.metadata.primary = *own;
        else
            loaded.warnings << IgnoredPrimary(name, primary);
    }
    if (const QString reflectance = TextOf(image, kReflectanceKey); !reflectance.isNull()) {
        if (const auto value = ParseReflectance(reflectance))
            loaded.scene.metadata.reflectance = *value;
        else
            loaded.warnings << IgnoredReflectance(name, reflectance);
    }
    if (const QString acceptance = TextOf(image, kAcceptanceKey); !acceptance.isNull()) {
        if (const auto value = ParseAcceptance(acceptance))
            loaded.scene.metadata.acceptanceDeg = *value;
        else
            loaded.warnings << IgnoredAcceptance(name, acceptance);
    }
    return loaded;
}
