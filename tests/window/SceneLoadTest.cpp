// Opening scene files: good pictures of several formats and depths give the plane the built-in
// path gives; every refusal names what is wrong and what is needed.
#include "kernel/scene/ScenePlane.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/Materials.h"
#include "document/scenefile/SaveScene.h"
#include "tests/support/ScenePlanes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>
#include <zlib.h>

namespace {

QImage Telescope() { return BuiltInScene().picture; }

// The telescope with a strip of every material across the free space below the tube.
QImage EveryMaterial()
{
    // Strips are 20 pixels wide and start 40 apart: the first covers x = 100 to 119, the second
    // 140 to 159, in rows 600 to 609. In a picture 1000 wide there is room for 23 of them, the
    // last ending at x = 999; a longer material table would run over the edge.
    QImage picture = Telescope();
    int x = 100;
    for (const Material& m : kMaterials) {
        for (int y = 600; y < 610; ++y)
            for (int i = 0; i < 20; ++i)
                picture.setPixel(x + i, y, m.Colour());
        x += 40;
    }
    return picture;
}

// Walls and free space only, for one-bit pictures.
QImage TwoColour()
{
    QImage picture = Telescope();
    // Whatever does not have the blue byte of free space becomes black, so mirrors and other
    // materials turn into wall and a one-bit file can hold the result.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qBlue(picture.pixel(x, y)) != mcFree)
                picture.setPixel(x, y, qRgb(0, 0, 0));
    return picture;
}

// Free space as fully transparent black, everything else opaque.
QImage TransparentFreeSpace()
{
    // The alpha channel must exist before a transparent pixel can be set. Those pixels are black
    // underneath, so a loader that dropped the alpha would read blue 0, a wall, where free space
    // is meant.
    QImage picture = Telescope().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qBlue(picture.pixel(x, y)) == mcFree)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    return picture;
}

// The format is named outright, as a buffer has no file ending to tell it from. A failed write is
// reported but does not stop the test, which then goes on with whatever bytes there are.
QByteArray Encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return buffer.data();
}

QByteArray Png(const QImage& image) { return Encoded(image, "png"); }

// The pointer leads into the load passed in, so the caller must keep that load in a variable while
// using it. Null means that the refusal has already been reported as a failure, and the caller
// need only skip its checks.
const LoadedScene* Loaded(const SceneLoad& load)
{
    if (const auto* refusal = std::get_if<SceneRefusal>(&load)) {
        ADD_FAILURE() << "refused: " << refusal->Message().toStdString();
        return nullptr;
    }
    return &std::get<LoadedScene>(load);
}

// Threshold dithering takes the nearest colour for each pixel. A diffusing dither would scatter
// stray pixels where the colours do not fit, and the plane would no longer match.
QImage Opaque(QImage image, QImage::Format format) { return image.convertToFormat(format, Qt::ThresholdDither); }

} // namespace

TEST(SceneLoad, GoodFilesOfEveryFormatAndDepthGiveTheirBlueBytesAsThePlane)
{
    struct Case {
        const char* what;
        // Two functions, since what is stored may differ from what must come out: the transparent
        // case stores its own picture and still expects the plain telescope.
        std::function<QImage()> scene; // what the plane must come out as (Format_BGR888)
        std::function<QImage(const QImage&)> stored;
        const char* format;
    };
    // The inner function keeps its own copy of the format, because it runs long after the call
    // that made it has returned.
    const auto as = [](QImage::Format format) { return [format](const QImage& i) { return Opaque(i, format); }; };
    // A grey file can keep a blue byte dependably only where red and green equal it, and a one-bit
    // file has just two colours. Those rows therefore use the telescope or its two-colour form in
    // place of the strips of every material.
    const Case cases[] = {
        {"PNG 24-bit", EveryMaterial, as(QImage::Format_RGB888), "png"},
        {"PNG 32-bit with an opaque alpha channel", EveryMaterial, as(QImage::Format_ARGB32), "png"},
        {"PNG 8-bit palette", EveryMaterial, as(QImage::Format_Indexed8), "png"},
        {"PNG 8-bit grey", Telescope, as(QImage::Format_Grayscale8), "png"},
        {"PNG 16-bit grey", Telescope, as(QImage::Format_Grayscale16), "png"},
        {"PNG 16 bits a channel", EveryMaterial, as(QImage::Format_RGBA64), "png"},
        {"PNG 1-bit", TwoColour, as(QImage::Format_Mono), "png"},
        {"PNG whose free space is transparent", Telescope, [](const QImage&) { return TransparentFreeSpace(); }, "png"},
        {"BMP 24-bit", EveryMaterial, as(QImage::Format_RGB888), "bmp"},
        {"BMP 8-bit palette", EveryMaterial, as(QImage::Format_Indexed8), "bmp"},
        {"BMP 1-bit", TwoColour, as(QImage::Format_Mono), "bmp"},
        {"PPM", EveryMaterial, as(QImage::Format_RGB888), "ppm"},
        {"PGM", Telescope, as(QImage::Format_Grayscale8), "pgm"},
        {"PBM", TwoColour, as(QImage::Format_Mono), "pbm"},
        {"XPM", EveryMaterial, as(QImage::Format_Indexed8), "xpm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage scene = c.scene();
        const SceneLoad load = LoadSceneBytes(Encoded(c.stored(scene), c.format), QStringLiteral("scene"));
        const LoadedScene* loaded = Loaded(load);
        // Goes on with the next format, so that one refused file does not hide the results of the
        // rest.
        if (!loaded)
            continue;
        // Whatever depth the file had, the picture must come out in this one pixel format.
        EXPECT_EQ(loaded->scene.picture.format(), QImage::Format_BGR888);
        EXPECT_EQ(FirstDifference(DecodedPlane(scene), DecodedPlane(loaded->scene.picture)), "");
    }
}

TEST(SceneLoad, TheBuiltInPictureStoredAsFilesGivesTheBuiltInPlane)
{
    // The stored form of the built-in picture is a 24-bit BMP; PNG is what the program writes.
    for (const char* format : {"bmp", "png"}) {
        SCOPED_TRACE(format);
        const SceneLoad load = LoadSceneBytes(Encoded(Telescope(), format), QStringLiteral("telescope"));
        if (const LoadedScene* loaded = Loaded(load)) {
            EXPECT_EQ(FirstDifference(BuiltInPlane(), DecodedPlane(loaded->scene.picture)), "");
        }
    }
}

TEST(SceneLoad, ALossyJpegOfTheRightSizeOpens)
{
    // JPEG alters pixel values slightly, so the planes are not compared; it is enough that the
    // file opens at the right size.
    const SceneLoad load = LoadSceneBytes(Encoded(Telescope(), "jpeg"), QStringLiteral("photo.jpg"));
    if (const LoadedScene* loaded = Loaded(load)) {
        EXPECT_EQ(loaded->scene.picture.size(), QSize(1000, 700));
    }
}

namespace {

// Puts the highest byte first, as PNG stores its numbers: 30000 is 0x7530 and becomes 00 00 75 30.
// The four bytes must already be there, as the array is not meant to grow.
void PutBigEndian(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A whole PNG of a few kilobytes whose header says width x height, its checksum made right.
QByteArray PngClaiming(int width, int height)
{
    // A PNG starts with 8 signature bytes, then the header chunk: length at 8, type at 12, width
    // at 16, height at 20, checksum at 29. Only width, height and checksum are changed; the pixel
    // data stays that of the telescope.
    QByteArray bytes = Png(Telescope());
    PutBigEndian(bytes, 16, static_cast<quint32>(width));
    PutBigEndian(bytes, 20, static_cast<quint32>(height));
    quint32 crc = 0xFFFFFFFFu; // the PNG checksum over chunk type and data
    // Bytes 12 to 28 are the 4 of the type and the 13 of the header data; the length before them
    // is not part of the checksum.
    for (int i = 12; i < 29; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        // One round for each bit. 0u - (crc & 1u) is all ones when the lowest bit is set and zero
        // otherwise, so the polynomial is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The checksum is stored inverted. With a wrong one the header itself would be damaged, and
    // the case would no longer be about the size claimed.
    PutBigEndian(bytes, 29, ~crc);
    return bytes;
}

QByteArray BmpClaiming(int width, int height)
{
    // A small real BMP of 10 x 10 whose header is then changed. BMP keeps the width at byte 18 and
    // the height at 22, lowest byte first, so 30000 goes in as 30 75 00 00. There is no header
    // checksum to put right.
    QByteArray bytes = Encoded(QImage(10, 10, QImage::Format_RGB888), "bmp");
    for (int i = 0; i < 4; ++i) {
        bytes[18 + i] = static_cast<char>(width >> (8 * i));
        bytes[22 + i] = static_cast<char>(height >> (8 * i));
    }
    return bytes;
}

QByteArray WithBottomLeft(QRgb colour)
{
    QImage picture = Telescope();
    // Rows count from the top, so the bottom-left pixel of a 1000 x 700 picture is (0, 699).
    // Nothing else changes, which leaves this pixel as the one reason for a refusal.
    picture.setPixel(0, 699, colour);
    return Png(picture);
}

// A PNG whose compressed pixel data is overwritten in the middle.
QByteArray PngWithBrokenData()
{
    QByteArray bytes = Png(EveryMaterial());
    // The 4 steps over the chunk's type to its first data byte. The damage starts 20 bytes further
    // on and covers 40 bytes, while the header, the chunk length and the file size stay as they
    // were: it is the data that is wrong, not its amount.
    const qsizetype data = bytes.indexOf("IDAT") + 4;
    for (qsizetype i = data + 20; i < data + 60; ++i)
        bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

// A PNG with a text chunk after its header that claims 1.7 GB: libpng would allocate it all.
QByteArray PngWithHugeChunk()
{
    // The first 33 bytes are the signature (8) and the whole header chunk (4 length, 4 type, 13
    // data, 4 checksum), so the new chunk falls exactly between two chunks. It is no more than a
    // length and a type; the bytes that follow it belong to the old file.
    const QByteArray png = Png(Telescope());
    QByteArray chunk(8, '\0');
    PutBigEndian(chunk, 0, 1764622364u);
    chunk.replace(4, 4, "tEXt");
    return png.left(33) + chunk + png.mid(33);
}

} // namespace

TEST(SceneLoad, RefusalsSayWhatIsWrongAndWhatIsNeeded)
{
    const QByteArray png = Png(Telescope());
    const QByteArray bmp = Encoded(Telescope(), "bmp");
    const QByteArray jpeg = Encoded(Telescope(), "jpeg");
    const QByteArray ppm = Encoded(Telescope(), "ppm"), xpm = Encoded(Opaque(Telescope(), QImage::Format_Indexed8), "xpm");
    struct Case {
        const char* what;
        QByteArray bytes;
        SceneProblem problem;
        // Pieces of the message, not the whole of it, so the wording around them may change
        // without touching the table.
        std::vector<const char*> japanese, english; // each must appear in its line
    };
    // The short cuts are chosen to leave the pixel data whole: the last 12 bytes of a PNG are its
    // empty end chunk, and the last 2 of a JPEG its end marker. A loader that looked at nothing
    // but the decoded picture could let such files through. The cuts in half lose pixel data as
    // well.
    const Case cases[] = {
        {"empty", {}, SceneProblem::NotAnImage, {"画像ファイルではありません", "1000 × 700"}, {"not an image", "1000 × 700"}},
        {"text", "Title: my telescope\n", SceneProblem::NotAnImage, {"画像ファイルではありません"}, {"not an image"}},
        {"PNG signature alone", png.left(8), SceneProblem::Corrupt, {"壊れている"}, {"corrupt or truncated"}},
        {"PNG cut in half", png.left(png.size() / 2), SceneProblem::Corrupt, {"途中で切れて"}, {"truncated"}},
        {"PNG without its last bytes", png.left(png.size() - 12), SceneProblem::Corrupt, {"壊れている"}, {"truncated"}},
        {"PNG with broken data", PngWithBrokenData(), SceneProblem::Corrupt, {"壊れている"}, {"corrupt"}},
        {"PNG with a chunk longer than the file", PngWithHugeChunk(), SceneProblem::Corrupt, {"壊れている"},
         {"ends before its data does"}},
        {"BMP cut in half", bmp.left(bmp.size() / 2), SceneProblem::Corrupt, {"途中で切れて"}, {"ends before its data does"}},
        {"BMP one byte short", bmp.left(bmp.size() - 1), SceneProblem::Corrupt, {"壊れている"}, {"ends before its data does"}},
        {"JPEG without its end", jpeg.left(jpeg.size() - 2), SceneProblem::Corrupt, {"壊れている"}, {"ends before its data does"}},
        // These readers say themselves that the data stops early.
        {"PPM cut in half", ppm.left(ppm.size() / 2), SceneProblem::Corrupt, {"壊れている"}, {"truncated"}},
        {"XPM cut in half", xpm.left(xpm.size() / 2), SceneProblem::Corrupt, {"壊れている"}, {"truncated"}},
        {"BMP whose width times depth overflows", QByteArray::fromBase64("Qk3//wGgPDy7AgAAAAAAACgAAAAYsbjy9esKAABSAAAAAAAAAA"
                                                                         "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAMDAAA="),
         SceneProblem::Corrupt, {"壊れている"}, {"corrupt"}},
        {"1200 x 800", Png(QImage(1200, 800, QImage::Format_RGB888)), SceneProblem::WrongSize,
         {"1200 × 800 画素", "1000 × 700 画素の画像が必要"}, {"1200 × 800 pixels", "exactly 1000 × 700"}},
        {"one row short", Png(Telescope().copy(0, 0, 1000, 699)), SceneProblem::WrongSize, {"1000 × 699"}, {"1000 × 699"}},
        {"transposed", Png(QImage(700, 1000, QImage::Format_RGB888)), SceneProblem::WrongSize, {"700 × 1000"}, {"700 × 1000"}},
        {"PNG claiming 30000 x 30000", PngClaiming(30000, 30000), SceneProblem::TooLarge,
         {"30000 × 30000", "安全に読み込めません", "1000 × 700"}, {"30000 × 30000", "too large to decode safely", "1000 × 700"}},
        // Qt's BMP reader gives no size for such a header and refuses the data itself.
        {"BMP claiming 30000 x 30000", BmpClaiming(30000, 30000), SceneProblem::Corrupt, {"壊れている"}, {"corrupt"}},
        {"bottom-left wall", WithBottomLeft(qRgb(255, 255, 0)), SceneProblem::BottomLeftNotFree,
         {"(0, 699)", "青の値が 0 です", "空間（青の値 255）"}, {"(0, 699)", "blue value 0", "free space (blue 255)"}},
        {"bottom-left diagonal mirror", WithBottomLeft(qRgb(192, 192, 192)), SceneProblem::BottomLeftNotFree,
         {"青の値が 192 です"}, {"blue value 192"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // If the message were filled by one arg() call after another, a %2 inside the name would
        // be taken for the next place to fill, and the name would come out garbled.
        const SceneLoad load = LoadSceneBytes(c.bytes, QStringLiteral("my%2scene.png"));
        const auto* refusal = std::get_if<SceneRefusal>(&load);
        ASSERT_NE(refusal, nullptr) << "opened";
        EXPECT_EQ(refusal->problem, c.problem) << refusal->Message().toStdString();
        const std::string japanese = refusal->japanese.toStdString(), english = refusal->english.toStdString();
        // The name is quoted as given, even where it looks like a placeholder.
        EXPECT_NE(japanese.find("「my%2scene.png」"), std::string::npos) << japanese;
        EXPECT_NE(english.find("\"my%2scene.png\""), std::string::npos) << english;
        // Each missing piece is reported by itself, with the full message, so one run shows
        // everything that does not match.
        for (const char* part : c.japanese)
            EXPECT_NE(japanese.find(part), std::string::npos) << "missing " << part << " in " << japanese;
        for (const char* part : c.english)
            EXPECT_NE(english.find(part), std::string::npos) << "missing " << part << " in " << english;
    }
}

TEST(SceneLoad, FilesThatCannotBeReadAreRefusedByName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile big(dir.filePath(QStringLiteral("huge.png")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit, so the case also pins where the limit lies.
    ASSERT_TRUE(big.resize(kMaxSceneFileBytes + 1)); // sparse: no disk or memory used
    big.close();
    struct Case {
        QString path;
        SceneProblem problem;
        const char* english;
    };
    // The first case expects the bare file name in the message, without its folder. The second is
    // a folder, which exists but cannot be read as a file.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.png")), SceneProblem::Unreadable, "Cannot read \"missing.png\""},
        {dir.path(), SceneProblem::Unreadable, "Cannot read"},
        {big.fileName(), SceneProblem::FileTooLarge, "\"huge.png\" is 64 MB, too large for a scene picture"},
        // A device, which might never end, is refused before it is read at all.
        {QStringLiteral("/dev/zero"), SceneProblem::NotAFile, "\"zero\" is not a regular file but a character device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const SceneLoad load = LoadSceneFile(c.path);
        const auto* refusal = std::get_if<SceneRefusal>(&load);
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->problem, c.problem);
        EXPECT_NE(refusal->english.toStdString().find(c.english), std::string::npos) << refusal->english.toStdString();
        EXPECT_FALSE(refusal->japanese.isEmpty());
    }
}

TEST(SceneLoad, TheDecoderLimitIsPutBackAfterwards)
{
    // The limit is one setting for the whole process. It is moved by 7 first, so that a loader
    // putting back a fixed value, and not the one it found, would be caught. One load succeeds and
    // one is refused, since both ways out must restore it; the last line puts back the value for
    // the tests that follow.
    const int before = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(before + 7);
    LoadSceneBytes(Png(Telescope()), QStringLiteral("scene"));
    LoadSceneBytes(PngClaiming(30000, 30000), QStringLiteral("scene"));
    EXPECT_EQ(QImageReader::allocationLimit(), before + 7);
    QImageReader::setAllocationLimit(before);
}

// The fuzzer's seeds say by their names what the loader must do with them.
TEST(SceneLoad, TheCommittedSeedFilesOpenOrAreRefusedAsTheirNamesSay)
{
    const QDir corpus(QStringLiteral(PHOTONWALK_SCENE_CORPUS));
    const QStringList files = corpus.entryList(QDir::Files);
    // A wrong or empty folder would give no files and a loop that checks nothing.
    ASSERT_GE(files.size(), 20) << corpus.path().toStdString();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const SceneLoad load = LoadSceneFile(corpus.filePath(file));
        if (file.startsWith(QStringLiteral("good-"))) {
            const auto* refusal = std::get_if<SceneRefusal>(&load);
            // The message is built only when the check fails, and then the pointer is not null.
            EXPECT_EQ(refusal, nullptr) << refusal->Message().toStdString();
        } else {
            // A seed whose name starts with neither word fails here, so a new file must say by its
            // name what is expected of it.
            ASSERT_TRUE(file.startsWith(QStringLiteral("bad-")));
            EXPECT_TRUE(std::holds_alternative<SceneRefusal>(load));
        }
    }
}

namespace {

QByteArray CorpusFile(const char* name)
{
    // If the file does not open, the failure is reported and the result is an empty array, which
    // the caller's own checks then meet.
    QFile file(QDir(QStringLiteral(PHOTONWALK_SCENE_CORPUS)).filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

void PutLittleEndian(QByteArray& bytes, int at, quint32 value)
{
    // The counterpart of PutBigEndian for BMP fields: the lowest byte goes first.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A 1000 x 700 SVG of white paper whose image element names `href`.
QByteArray SvgNaming(const QString& href)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"1000\" height=\"700\"><image x=\"0\" y=\"0\" width=\"10\" height=\"10\" "
                          "xlink:href=\"%1\"/></svg>")
        .arg(href)
        .toUtf8();
}

// A whole, good 1000 x 700 SVG padded with `padding` bytes of blanks, gzip-compressed: a few
// kilobytes on disk that inflate to all of it.
QByteArray SvgzInflatingTo(qint64 padding)
{
    // Starting from zeros selects zlib's own memory functions. In the window argument, 15 is the
    // largest window and the added 16 asks for a gzip wrapper in place of the zlib one.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out;
    // One block of 1 MiB of blanks is fed again and again, so the full inflated size is not held
    // in memory at once.
    std::vector<unsigned char> chunk(1 << 20, ' '), buffer(1 << 16);
    // Compresses one piece and appends the output. A completely filled buffer may mean that more
    // is waiting, so the loop runs until deflate leaves room in it; by then the piece has been
    // taken in full, and the next may replace it.
    const auto feed = [&](const unsigned char* data, qint64 size, int flush) {
        stream.next_in = const_cast<unsigned char*>(data);
        stream.avail_in = static_cast<uInt>(size);
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(buffer.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"700\">";
    feed(reinterpret_cast<const unsigned char*>(head.constData()), head.size(), Z_NO_FLUSH);
    // The smaller of the two sizes cuts the last round to what remains. For 64 MiB of padding this
    // makes 64 rounds of a full block.
    for (qint64 left = padding; left > 0; left -= static_cast<qint64>(chunk.size()))
        feed(chunk.data(), std::min<qint64>(left, static_cast<qint64>(chunk.size())), Z_NO_FLUSH);
    const QByteArray tail = "</svg>";
    // Z_FINISH belongs to the last piece alone: it closes the stream and writes the gzip trailer,
    // after which nothing more can be fed.
    feed(reinterpret_cast<const unsigned char*>(tail.constData()), tail.size(), Z_FINISH);
    deflateEnd(&stream);
    return out;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only if the file opened and took the full number of bytes, so a short write fails the
    // assertion around the call.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Scenes are read in the formats of a table, told from their first bytes; nothing else, SVG above
// all, reaches a reader (Qt's SVG reader would follow its references and inflate without a limit).
TEST(SceneLoad, SvgScenesAreRefusedBeforeAnyReaderFollowsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // Opening a pipe for reading normally waits for a writer, so a reader that followed the
    // reference would hang here instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0); // nobody ever writes to it
    // One file names itself, two name each other, one names the pipe and one inflates to far more
    // than its size. Two of them end in .png, so a loader that went by the file ending would not
    // recognise them as SVG.
    const QString self = dir.filePath(QStringLiteral("self.png")), first = dir.filePath(QStringLiteral("a.svg")),
                  second = dir.filePath(QStringLiteral("b.svg")), fromFifo = dir.filePath(QStringLiteral("fifo.png")),
                  bomb = dir.filePath(QStringLiteral("bomb.svgz"));
    ASSERT_TRUE(Write(self, SvgNaming(self)));
    ASSERT_TRUE(Write(first, SvgNaming(second)));
    ASSERT_TRUE(Write(second, SvgNaming(first)));
    ASSERT_TRUE(Write(fromFifo, SvgNaming(fifo)));
    const QByteArray compressed = SvgzInflatingTo(64LL << 20);
    // Makes sure of the premise: 64 MiB of blanks must have shrunk below 1 MiB, or the file would
    // not test inflation from a small size.
    ASSERT_LT(compressed.size(), 1 << 20);
    ASSERT_TRUE(Write(bomb, compressed));
    // The second of the pair is not opened here; it matters as what the first one refers to.
    for (const QString& path : {self, first, fromFifo, bomb}) {
        SCOPED_TRACE(path.toStdString());
        const SceneLoad load = LoadSceneFile(path);
        const auto* refusal = std::get_if<SceneRefusal>(&load);
        ASSERT_NE(refusal, nullptr) << "opened";
        EXPECT_EQ(refusal->problem, SceneProblem::NotAnImage);
        EXPECT_NE(refusal->english.indexOf(QLatin1String("SVG is not read")), -1) << refusal->english.toStdString();
    }
}

// A GIF or a run-length BMP cut short is refused, where Qt would show the part it has (missing
// rows as black: wall); the whole files open.
TEST(SceneLoad, CutGifAndRunLengthBmpAreRefusedAndWholeOnesOpen)
{
    const QByteArray gif = CorpusFile("good-telescope.gif");
    QByteArray rle = CorpusFile("good-rle8.bmp");
    // Byte 30 of a BMP holds the compression, and 1 means 8-bit run-length. The length 4 is given
    // because the literal contains zero bytes, at which a plain string would end.
    ASSERT_EQ(rle.mid(30, 4), QByteArray("\x01\0\0\0", 4)) << "8-bit run-length";
    // Byte 34 holds the size of the pixel data. With 0 there, the header does not tell where the
    // data should end, so a cut has to be found from the runs themselves.
    PutLittleEndian(rle, 34, 0); // a data size of 0, as some writers leave it
    struct Case {
        const char* what;
        QByteArray bytes;
        bool opens;
    };
    // The cuts follow the formats. A GIF ends in a one-byte trailer and begins with 6 bytes of
    // signature and 7 of screen description, hence 13 for the header alone. The last two bytes of
    // the run-length data are its end mark, which may be missing as long as the rows are there.
    // Bytes 10 and 11 of a BMP give the start of the pixel data, and the 2 added to it keep a
    // single run.
    const Case cases[] = {
        {"whole GIF", gif, true},
        {"GIF without its trailer", gif.chopped(1), false},
        {"GIF cut at half", gif.left(gif.size() / 2), false},
        {"GIF cut in its colour table", gif.left(100), false},
        {"GIF header alone", gif.left(13), false},
        {"whole run-length BMP, data size 0", rle, true},
        {"run-length BMP, data size 0, every row but no end mark", rle.chopped(2), true},
        {"run-length BMP, data size 0, cut in its last row", rle.chopped(12), false},
        {"run-length BMP, data size 0, cut at two thirds", rle.left(rle.size() * 2 / 3), false},
        {"run-length BMP, data size 0, cut after its first run", rle.left(static_cast<quint8>(rle[10]) + 256 * static_cast<quint8>(rle[11]) + 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SceneLoad load = LoadSceneBytes(c.bytes, QStringLiteral("cut"));
        // Even the file without its end mark must come out at full size, not just be accepted.
        if (c.opens) {
            if (const LoadedScene* loaded = Loaded(load)) {
                EXPECT_EQ(loaded->scene.picture.size(), QSize(1000, 700));
            }
            continue;
        }
        const auto* refusal = std::get_if<SceneRefusal>(&load);
        ASSERT_NE(refusal, nullptr) << "opened";
        EXPECT_EQ(refusal->problem, SceneProblem::Corrupt);
        // The wording matters as well as the kind of problem: the user is to learn that the file
        // was cut short.
        EXPECT_NE(refusal->english.indexOf(QLatin1String("truncated")), -1) << refusal->english.toStdString();
    }
    // The whole GIF is the PNG it was made from, pixel for pixel.
    const SceneLoad png = LoadSceneBytes(CorpusFile("good-telescope.png"), QStringLiteral("t.png"));
    const SceneLoad fromGif = LoadSceneBytes(gif, QStringLiteral("t.gif"));
    // Both loads are kept in variables because the pointers from Loaded lead into them; the test
    // stops here if either was refused, before the comparison follows those pointers.
    ASSERT_TRUE(Loaded(png) && Loaded(fromGif));
    EXPECT_EQ(FirstDifference(DecodedPlane(Loaded(png)->scene.picture), DecodedPlane(Loaded(fromGif)->scene.picture)), "");
}
