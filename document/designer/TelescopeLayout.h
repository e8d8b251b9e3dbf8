// Where a designed telescope's parts lie in the 1000 x 700 picture, worked out from millimetres.
#pragma once

#include "document/designer/TelescopeDesign.h"
#include "kernel/scene/SceneRegions.h"

#include <QString>
#include <variant>
#include <vector>

// Walls, the drawtube's cover and the baffles are this many pixels thick at any scale, as in the
// built-in tube: thick enough that no step of a ray slips through.
inline constexpr int kWallPixels = 3;
// The free border left around the telescope by the default scale.
inline constexpr int kLayoutMargin = 20;

struct BaffleLayout {
    int left, right;          // columns
    int topEnd, bottomStart;  // the upper baffle covers insideTop .. topEnd, the lower bottomStart .. insideBottom
};

struct TelescopeLayout {
    double scale; // pixels per millimetre
    PrimaryShape primary;
    int axisY;                        // the optical axis's row
    int insideTop, insideBottom;      // free rows inside the tube; the walls lie just outside them
    int mouthX;                       // the first column at the open end (the dew shield's, if any)
    int openX;                        // the tube's own first column
    bool dewShield;
    int focuserX;                     // where the axis folds up: the drawtube's axis column
    int focuserLeft, focuserRight;    // the drawtube's free columns
    int focalRow;                     // the focal plane: the underside of the drawtube's cover
    double vertexX, focalPixels;      // the primary's vertex column and its focal length
    int apertureTop, apertureBottom;  // the rows the primary's face covers
    int mirrorBackX;                  // the mirror's body ends here; the closed end wall follows
    int endX;                         // the last column of the closed end wall
    int diagonalTop, diagonalBottom;  // rows of the diagonal's silvered part
    std::vector<BaffleLayout> baffles;
    PixelRect eyepiece;
    Entrance entrance;

    // The column of the primary's face in row y (inside apertureTop .. apertureBottom).
    double PrimaryFaceX(int y) const;
    // The diagonal's face column in row y: it falls one column left per row up, so the axis row's is focuserX.
    int DiagonalFaceX(int y) const { return focuserX + (y - axisY); }
    // The scene's own primary this layout draws.
    ScenePrimary Primary() const;
};

// The layout, or why the design cannot be built (one sentence a maker can act on).
std::variant<TelescopeLayout, QString> LayOut(const ResolvedDesign& design);
