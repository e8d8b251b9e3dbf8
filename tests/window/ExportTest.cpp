// Saving the window's picture: raster files equal to the screen, vector files with every shown ray, failures leaving nothing.
#include "window/export/WindowContent.h"
#include "document/drawing/PictureFormats.h"
#include "document/drawing/SavePicture.h"
#include "window/session/Session.h"
#include "tests/support/FormFixture.h"
#include "document/model/Document.h"
#include "document/scenefile/BuiltInScene.h"

#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

::testing::AssertionResult SamePixels(const QImage& file, const QImage& screen)
{
    // RGB32 reports alpha as 0xff for every pixel, so the format the file happened to load in
    // cannot cause a difference by itself.
    const QImage pixels = file.convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    QPoint first;
    // The bounds are the screen's, so the caller must know the file is at least that large before
    // calling. The counter goes up only on a mismatch, and its old value of 0 marks the first one,
    // whose position is kept for the message.
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (pixels.pixel(x, y) != screen.pixel(x, y) && differ++ == 0)
                first = {x, y};
    if (differ == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, first (" << first.x() << "," << first.y()
                                         << "): " << std::hex << pixels.pixel(first) << " instead of "
                                         << screen.pixel(first);
}

// Adds a document with the built-in scene and a session to the form that FormTest provides, plus a
// temporary folder for the saved files.
class ExportTest : public FormTest {
public:
    // Makes one click for each kind of ray. The first click relies on the single kind being
    // checked at the start; the failed-save test counts on exactly three steps coming from here.
    void ScatterAndParallel()
    {
        ClickOnPicture({200, 300});
        Form1->RadioButton2->SetChecked(true);
        ClickOnPicture({450, 500});
        Form1->RadioButton3->SetChecked(true);
        ClickOnPicture({700, 260});
    }

protected:
    void SetUp() override
    {
        // The session is built from *Form1 and *document, so the base set-up has to come first and
        // the document before the session.
        FormTest::SetUp();
        document = std::make_unique<Document>(BuiltInScene());
        session = std::make_unique<Session>(*Form1, *document);
    }
    void TearDown() override
    {
        // Taken down in the reverse order, so the session goes while the document and the form it
        // was built from still exist.
        session.reset();
        document.reset();
        FormTest::TearDown();
    }
    QString Path(const QString& name) const { return folder.filePath(name); }

    std::unique_ptr<Document> document;
    std::unique_ptr<Session> session;
    // Deletes the folder and what was saved in it when the fixture is destroyed, so each test
    // starts with an empty one.
    QTemporaryDir folder;
};

} // namespace

TEST_F(ExportTest, RasterFilesAreTheScreenPixelForPixel)
{
    struct Case {
        const char* name;
        std::function<void(ExportTest&)> before;
    };
    // The cases run in order on one form and one session, so the erase finds the rays drawn by the
    // case before it.
    const Case cases[] = {
        {"before the first use", [](ExportTest&) {}},
        {"after rays", [](ExportTest& t) { t.ScatterAndParallel(); }},
        {"after an erase", [](ExportTest&) { QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*this);
        const QImage screen = PanelPicture();
        // The capital "PNG" checks that the case of the extension does not matter. The names
        // repeat from case to case, so the later cases also save over existing files.
        for (const char* extension : {"png", "bmp", "PNG"}) {
            const QString file = Path(QStringLiteral("picture.%1").arg(QLatin1String(extension)));
            // An empty result means the file was saved; otherwise it holds the message for the
            // user.
            const auto error = SavePicture(ContentOf(*Form1, *session), file);
            ASSERT_FALSE(error) << extension << ": " << error->toStdString();
            const QImage saved(file);
            // Has to stop the test on a mismatch, because SamePixels reads the file at the
            // screen's coordinates.
            ASSERT_EQ(saved.size(), QSize(1000, 700)) << extension;
            EXPECT_TRUE(SamePixels(saved, screen)) << extension;
        }
    }
}

TEST_F(ExportTest, SvgHasTheSceneAndEveryShownRayAsAPolylineInDrawingOrder)
{
    ScatterAndParallel();
    const auto rays = session->VisibleRays();
    // Keeps the comparison below from passing on an empty or tiny set of rays.
    ASSERT_GT(rays.size(), 100u);
    ASSERT_EQ(SavePicture(ContentOf(*Form1, *session), Path("picture.svg")), std::nullopt);
    QFile file(Path("picture.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QDomDocument svg;
    ASSERT_TRUE(svg.setContent(text));
    const QDomNodeList lines = svg.elementsByTagName(QStringLiteral("polyline"));
    // The loop uses the polyline's number as an index into the rays, so unequal counts must end
    // the test here.
    ASSERT_EQ(static_cast<std::size_t>(lines.size()), rays.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QDomElement line = lines.at(i).toElement();
        // The pen sits on the group around the polyline.
        const QDomElement pen = line.parentNode().toElement();
        const TracedRay& ray = rays[static_cast<std::size_t>(i)];
        // Rays of a main press are red and 2 wide, those of any other source blue and 1 wide.
        // Comparing by index also proves the drawing order.
        EXPECT_EQ(pen.attribute("stroke"), ray.source == RaySource::PressMain ? "#ff0000" : "#0000ff") << i;
        EXPECT_EQ(pen.attribute("stroke-width").toInt(), ray.source == RaySource::PressMain ? 2 : 1) << i;
        // Points are written as "x,y" pairs parted by spaces, so three vertices give three pieces.
        // Empty parts are skipped so that a trailing space does not count as a point.
        EXPECT_EQ(line.attribute("points").split(' ', Qt::SkipEmptyParts).size(),
                  static_cast<qsizetype>(ray.vertices.size()))
            << i;
    }
    const QDomNodeList images = svg.elementsByTagName(QStringLiteral("image"));
    ASSERT_EQ(images.size(), 1) << "the scene";
    // SVG paints in document order, so what comes later in the text covers what came before.
    EXPECT_GT(text.indexOf("<image"), text.lastIndexOf("<polyline")) << "the scene lies over the rays";
    EXPECT_EQ(svg.elementsByTagName(QStringLiteral("text")).size(), 0) << "no text that another program shows in another font";
}

TEST_F(ExportTest, PdfIsOnePageOfThePicturesSize)
{
    ScatterAndParallel();
    ASSERT_EQ(SavePicture(ContentOf(*Form1, *session), Path("picture.pdf")), std::nullopt);
    QFile file(Path("picture.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    const qsizetype box = pdf.indexOf("/MediaBox");
    // PDF measures in points, 72 to the inch: 1000 * 72 / 96 = 750 and 700 * 72 / 96 = 525.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 750.000000 525.000000]")) << "1000 x 700 pixels at 96 per inch: " << pdf.mid(box, 40).constData();
    // The character after "/Page" is part of the search, so the page tree's "/Type /Pages" is not
    // counted as a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
}

TEST_F(ExportTest, AFailedSaveSaysWhyAndLeavesNoFile)
{
    ScatterAndParallel();
    // A file with content already stands at the first failing path, to show that a refused save
    // does not touch it.
    QFile existing(Path("kept.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    struct Case {
        QString path;
        const char* says;
    };
    // An unsupported extension, a folder that does not exist, and no extension at all. The first
    // and last share the message about the extension.
    const Case cases[] = {
        {Path("kept.txt"), "拡張子"},
        {Path("no-folder/picture.png"), "書き込める場所"},
        {Path("picture"), "拡張子"},
    };
    for (const Case& c : cases) {
        const auto error = SavePicture(ContentOf(*Form1, *session), c.path);
        ASSERT_TRUE(error.has_value()) << c.path.toStdString();
        EXPECT_TRUE(error->contains(QString::fromUtf8(c.says))) << error->toStdString();
        EXPECT_TRUE(error->contains(c.path)) << "names the file: " << error->toStdString();
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "old");
    // Hidden files are listed too, since a temporary file could carry a hidden name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"})
        << "no temporary file left beside it";
    EXPECT_EQ(session->Steps().size(), 3u) << "the history stays";
}

TEST(PictureFormats, TheExtensionChoosesTheFormatInAnyCase)
{
    // The result is a pointer into the known formats, or null for an extension that is not among
    // them.
    EXPECT_STREQ(FormatOfFile("a/b.PnG")->extension, "png");
    EXPECT_STREQ(FormatOfFile("b.svg")->extension, "svg");
    EXPECT_STREQ(FormatOfFile("b.bmp")->extension, "bmp");
    EXPECT_STREQ(FormatOfFile("b.pdf")->extension, "pdf");
    EXPECT_EQ(FormatOfFile("b.jpg"), nullptr);
    // A bare "png" is a file name without a dot, so it has no extension to go by.
    EXPECT_EQ(FormatOfFile("png"), nullptr);
}
