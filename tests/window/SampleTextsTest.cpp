// The samples say what they show: the files the build made carry their titles and descriptions in
// both languages, the menu's tips and the gallery show them, and the gallery opens the one chosen.
#include "document/language/ChosenLanguage.h"
#include "document/samples/SampleTexts.h"
#include "document/scenefile/LoadScene.h"
#include "window/workbench/SampleGallery.h"
#include "window/workbench/SampleNames.h"
#include "window/workbench/Workbench.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/ModalAnswers.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// Resolves the file from the test program's own directory, not the working directory, so the build
// must put the samples in share/photonwalk/scenes beside the folder of that program. The path is
// only joined here: a missing file shows up later, when it is read.
QString Made(const char* fileName)
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/photonwalk/scenes")).filePath(QLatin1String(fileName));
}

class SampleTextsTest : public BenchTest {};

} // namespace

TEST(SampleTexts, EachMadeSampleCarriesItsTitleAndDescriptionInBothLanguages)
{
    // With an empty list the loop below would pass without having checked a thing.
    ASSERT_FALSE(SampleNames().empty());
    for (const SampleName& sample : SampleNames()) {
        SCOPED_TRACE(sample.fileName);
        const SampleTexts texts = ReadSampleTexts(Made(sample.fileName));
        EXPECT_EQ(texts.titleJa, QString::fromUtf8(sample.name));
        EXPECT_EQ(texts.descriptionJa, QString::fromUtf8(sample.description));
        // The Japanese text from the name table is the key for the lookup in the "Samples"
        // context, so changing a name there without its translation breaks this match.
        EXPECT_EQ(texts.title, TranslatedInto(ChosenLanguage::English, "Samples", sample.name));
        EXPECT_EQ(texts.description, TranslatedInto(ChosenLanguage::English, "Samples", sample.description));
        // English indeed, not the Japanese left in for want of a translation.
        EXPECT_NE(texts.title, texts.titleJa);
        EXPECT_NE(texts.description, texts.descriptionJa);
        // Still a scene that opens without a word, its title the English one.
        const SceneLoad load = LoadSceneFile(Made(sample.fileName));
        const auto* loaded = std::get_if<LoadedScene>(&load);
        // The pointer is used below, so the test has to stop here; the samples after this one then
        // go unchecked.
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(loaded->warnings.isEmpty()) << loaded->warnings.join(u'\n').toStdString();
        EXPECT_EQ(loaded->scene.metadata.title, texts.title);
    }
    EXPECT_TRUE(ReadSampleTexts(QStringLiteral("/nonexistent/none.png")).Empty());
}

TEST_F(SampleTextsTest, TheMenusTipsAreTheFilesDescriptions)
{
    // The menu is found by its translated title, so a changed title must be changed here too, or
    // the pointer stays null and the assertion below stops the test.
    QMenu* samples = nullptr;
    for (QMenu* menu : bench->MenuBar().findChildren<QMenu*>())
        if (menu->title() == QCoreApplication::translate("Menu", "サンプル(&E)"))
            samples = menu;
    ASSERT_NE(samples, nullptr);
    ASSERT_EQ(samples->actions().size(), static_cast<qsizetype>(SampleNames().size()));
    for (QAction* entry : samples->actions()) {
        // The entry's data holds the file name, which leads back to the file on disk. The bytes
        // behind constData() live until the end of this statement, long enough for both calls.
        const SampleTexts texts = ReadSampleTexts(Made(entry->data().toString().toUtf8().constData()));
        // Text and tip are compared with the Japanese texts, so this expects the interface to run
        // in Japanese.
        EXPECT_EQ(entry->text(), texts.titleJa);
        EXPECT_EQ(entry->toolTip(), texts.descriptionJa);
    }
}

TEST_F(SampleTextsTest, TheGalleryListsEverySampleAndOpensTheChosenOne)
{
    {
        // This gallery lives in a block of its own and is gone before the menu entry below opens
        // another.
        SampleGallery gallery(nullptr, bench->SampleFiles());
        ASSERT_EQ(gallery.List().count(), static_cast<int>(SampleNames().size()));
        EXPECT_EQ(gallery.List().viewMode(), QListView::IconMode);
        for (int i = 0; i < gallery.List().count(); ++i) {
            const QListWidgetItem* item = gallery.List().item(i);
            EXPECT_EQ(item->text(), QString::fromUtf8(SampleNames()[static_cast<std::size_t>(i)].name));
            EXPECT_EQ(item->toolTip(), QString::fromUtf8(SampleNames()[static_cast<std::size_t>(i)].description));
            EXPECT_FALSE(item->icon().isNull());
            // Choosing the row is what brings up its description, so it must come before the
            // comparison.
            gallery.List().setCurrentRow(i);
            EXPECT_EQ(gallery.ShownDescription(), item->toolTip());
        }
    }
    // Through the menu entry: the baffles chosen and opened as the scene in use.
    ModalAnswers answers;
    // Set up before the trigger, because the dialog is answered while trigger() is still running.
    // False means that this is not the gallery, or that the name was not found exactly once.
    answers.Then([](QWidget* dialog) {
        auto* gallery = qobject_cast<QDialog*>(dialog);
        if (!gallery || gallery->objectName() != QLatin1String("samplegallery"))
            return false;
        auto* list = gallery->findChild<QListWidget*>();
        const auto found = list->findItems(QString::fromUtf8(SampleNames()[1].name), Qt::MatchExactly);
        if (found.size() != 1)
            return false;
        list->setCurrentItem(found.front());
        // Sends the list's own signal in place of a double click; the item is made current first,
        // as a real click would do.
        emit list->itemActivated(found.front());
        return true;
    });
    bench->Action("samples")->trigger();
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.Unexpected(), 0);
    EXPECT_EQ(QFileInfo(bench->Scenes().Name()).fileName(), QLatin1String(SampleNames()[1].fileName));
}
