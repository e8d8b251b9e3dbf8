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
#include "document/wholefile/WholeFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

int Fail(const QString& message)
{
    QTextStream(stderr) << "photonwalk_samples: " << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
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
        if (const auto refusal = SaveSceneFile(path, MakeSampleScene(sample, builtIn)))
            return Fail(refusal->english);
    }

    for (const DesignedSample& sample : DesignedSamples()) {
        const QString path = out.filePath(QStringLiteral("scenes/") + QLatin1String(sample.fileName));
        const auto design = ParseDesignKeys(QLatin1String(sample.keys));
        if (const QString* error = std::get_if<QString>(&design))
            return Fail(QStringLiteral("%1: %2").arg(QLatin1String(sample.fileName), *error));
        const auto designed = DesignTelescope(std::get<TelescopeDesign>(design));
        if (const QString* refusal = std::get_if<QString>(&designed))
            return Fail(QStringLiteral("%1: %2").arg(QLatin1String(sample.fileName), *refusal));
        if (const auto refusal = SaveSceneFile(path, std::get<DesignedTelescope>(designed).scene))
            return Fail(refusal->english);
    }

    const QString palette = out.filePath(QStringLiteral("photonwalk-materials.gpl"));
    if (const auto failure = WriteWholeFile(palette, GimpPalette()))
        return Fail(QStringLiteral("cannot write %1: %2").arg(palette, failure->reason));
    return 0;
}
