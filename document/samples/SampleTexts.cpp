// Writing and reading a sample's title and description chunks.
#include "document/samples/SampleTexts.h"

#include "document/scenefile/SceneMetadata.h"

#include <QImageReader>

std::vector<std::pair<QString, QString>> SampleTextChunks(const SampleTexts& texts)
{
    std::vector<std::pair<QString, QString>> chunks;
    const std::pair<const char*, const QString*> keys[] = {
        {kTitleJaKey, &texts.titleJa}, {kDescriptionKey, &texts.description}, {kDescriptionJaKey, &texts.descriptionJa}};
    for (const auto& [key, value] : keys)
        if (!value->isEmpty())
            chunks.emplace_back(QLatin1String(key), *value);
    return chunks;
}

SampleTexts ReadSampleTexts(const QString& path)
{
    QImageReader reader(path, "png");
    if (!reader.canRead())
        return {};
    // The text chunks before the pixels are read with the header; the samples write theirs there.
    const auto text = [&reader](const char* key) { return reader.text(QLatin1String(key)); };
    return {text(kTitleKey), text(kTitleJaKey), text(kDescriptionKey), text(kDescriptionJaKey)};
}
