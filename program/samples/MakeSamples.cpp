// Build-time tool that writes the sample scenes and the material palette into a folder.
//
// Usage: photonwalk_samples <output dir>
// writes <output dir>/scenes/<name>.png for each sample and <output dir>/photonwalk-materials.gpl.
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"
#include "document/samples/DesignedSamples.h"
#include "document/samples/GimpPalette.h"
#include "document/samples/SampleScenes.h"
#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/SaveScene.h"
#include "document/language/ChosenLanguage.h"
#include "document/samples/SampleTexts.h"
#include "document/wholefile/WholeFile.h"
#include "window/workbench/SampleNames.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

int Fail(const QString& message)
{
    QTextStream(stderr) << "photonwalk_samples: " << message << Qt::endl;
    return 1;
}

// What the menu calls the sample and says it shows, in both languages; none for a file it does not name.
std::optional<SampleTexts> TextsOf(const char* fileName)
{
    for (const SampleName& sample : SampleNames())
        if (qstrcmp(sample.fileName, fileName) == 0)
            return SampleTexts{TranslatedInto(ChosenLanguage::English, "Samples", sample.name), QString::fromUtf8(sample.name),
                               TranslatedInto(ChosenLanguage::English, "Samples", sample.description),
                               QString::fromUtf8(sample.description)};
    return std::nullopt;
}

// The sample written with its texts: its title the English one, the rest in chunks of their own.
std::optional<QString> SaveSample(const QString& path, Scene scene, const char* fileName)
{
    const auto texts = TextsOf(fileName);
    if (!texts)
        return QStringLiteral("%1 has no name in the samples' table").arg(QLatin1String(fileName));
    scene.metadata.title = texts->title;
    if (const auto refusal = SaveSceneFile(path, scene, Reader::Wait, SampleTextChunks(*texts)))
        return refusal->english;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The English titles and descriptions come from the program's translation.
    if (!EnglishTranslation())
        return Fail(QStringLiteral("the English translation is missing"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: photonwalk_samples <output dir>" << Qt::endl;
        return 2;
    }
    const QDir out(arguments[1]);
    if (!out.mkpath(QStringLiteral("scenes")))
        return Fail(QStringLiteral("cannot make %1").arg(out.filePath(QStringLiteral("scenes"))));

    const QImage builtIn = BuiltInScene().picture;
    for (const SampleScene& sample : SampleScenes()) {
        const QString path = out.filePath(QStringLiteral("scenes/") + QLatin1String(sample.fileName));
        if (const auto failure = SaveSample(path, MakeSampleScene(sample, builtIn), sample.fileName))
            return Fail(*failure);
    }

    for (const DesignedSample& sample : DesignedSamples()) {
        const QString path = out.filePath(QStringLiteral("scenes/") + QLatin1String(sample.fileName));
        const auto design = ParseDesignKeys(QLatin1String(sample.keys));
        if (const QString* error = std::get_if<QString>(&design))
            return Fail(QStringLiteral("%1: %2").arg(QLatin1String(sample.fileName), *error));
        const auto designed = DesignTelescope(std::get<TelescopeDesign>(design));
        if (const QString* refusal = std::get_if<QString>(&designed))
            return Fail(QStringLiteral("%1: %2").arg(QLatin1String(sample.fileName), *refusal));
        if (const auto failure = SaveSample(path, std::get<DesignedTelescope>(designed).scene, sample.fileName))
            return Fail(*failure);
    }

    const QString palette = out.filePath(QStringLiteral("photonwalk-materials.gpl"));
    if (const auto failure = WriteWholeFile(palette, GimpPalette()))
        return Fail(QStringLiteral("cannot write %1: %2").arg(palette, failure->reason));
    return 0;
}
