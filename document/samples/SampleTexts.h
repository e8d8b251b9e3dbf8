// What a sample scene says about itself in its PNG text: a title and a description in English
// under the plain keys, and in Japanese under the same keys with ".ja".
#pragma once

#include <QString>
#include <utility>
#include <vector>

// "Title" is the scene's own title key; the sample's English title is that title.
inline constexpr char kTitleJaKey[] = "Title.ja";
inline constexpr char kDescriptionKey[] = "Description";
inline constexpr char kDescriptionJaKey[] = "Description.ja";

struct SampleTexts {
    QString title, titleJa;
    QString description, descriptionJa;

    // In Japanese unless `english`; the other language where the asked one is missing.
    QString Title(bool english) const { return english ? (title.isEmpty() ? titleJa : title) : (titleJa.isEmpty() ? title : titleJa); }
    QString Description(bool english) const
    {
        return english ? (description.isEmpty() ? descriptionJa : description) : (descriptionJa.isEmpty() ? description : descriptionJa);
    }
    bool Empty() const { return title.isEmpty() && titleJa.isEmpty() && description.isEmpty() && descriptionJa.isEmpty(); }
};

// The chunks to write besides the scene's metadata (whose title is `title`): the Japanese title
// and both descriptions, the empty ones left out.
std::vector<std::pair<QString, QString>> SampleTextChunks(const SampleTexts& texts);

// The texts of the PNG file at `path`, read from its header without decoding its pixels; all
// empty for a file that is no PNG or carries none.
SampleTexts ReadSampleTexts(const QString& path);
