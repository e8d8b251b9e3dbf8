// What a scene file says about itself besides its pixels: a title, the eyepiece, the entrance, the primary, the walls' reflectance,
// the eyepiece's acceptance.
#pragma once

#include "kernel/scene/ScenePrimary.h"
#include "kernel/scene/SceneReflectance.h"
#include "kernel/scene/SceneRegions.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct SceneMetadata {
    QString title; // empty: none
    std::optional<PixelRect> eyepiece;
    std::optional<Entrance> entrance;
    ScenePrimary primary; // built-in unless the file names its own
    double reflectance = kDefaultReflectance; // of wall pixels whose red byte is 0
    // The half-angle in degrees of the cone about the drawtube's axis within which the eyepiece
    // takes light; none: every direction, as 90.
    std::optional<double> acceptanceDeg;
    friend bool operator==(const SceneMetadata&, const SceneMetadata&) = default;
};

// The PNG text keys.
inline constexpr char kTitleKey[] = "Title";
inline constexpr char kEyepieceKey[] = "Photonwalk-Eyepiece";
inline constexpr char kEntranceKey[] = "Photonwalk-Entrance";
inline constexpr char kPrimaryKey[] = "Photonwalk-Primary";
inline constexpr char kReflectanceKey[] = "Photonwalk-Reflectance";
inline constexpr char kAcceptanceKey[] = "Photonwalk-Acceptance"; // degrees

SceneMetadata BuiltInMetadata();

// Reads the values found under the keys (a missing key is a null string). A value that is not
// of its form, or lies outside the picture, is left out and a warning naming it is added:
// the picture is still a good scene, and saving it again writes clean metadata.
SceneMetadata ParseMetadata(const QString& title, const QString& eyepiece, const QString& entrance,
                            const QString& sceneName, QStringList& warnings);

// Key and value of each text chunk to write, absent parts left out.
std::vector<std::pair<QString, QString>> MetadataTexts(const SceneMetadata& metadata);
