// The built-in telescope drawn from its tables, as a picture and as a scene value.
#include "document/scenefile/BuiltInScene.h"

#include <QPainter>
#include <new>
#include <array>
#include <optional>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kGrey = qRgb(128, 128, 128);   // blue byte 128: the concave primary's face
constexpr QRgb kSilver = qRgb(192, 192, 192); // blue byte 192: the diagonal's face
constexpr QRgb kWhite = qRgb(255, 255, 255);

struct Pixel {
    int x, y;
};

// Black rectangles, both ends of every range included; the exception pixel stays white.
struct Wall {
    const char* structure;
    int x1, x2, y1, y2;
    std::optional<Pixel> whiteException;
};

constexpr std::array kWalls{
    Wall{"upper tube wall, left of the drawtube", 198, 323, 233, 235, {}},
    Wall{"upper tube wall, right of the drawtube", 398, 953, 233, 235, {}},
    Wall{"lower tube wall", 198, 953, 475, 477, {}},
    Wall{"closed end wall", 951, 953, 233, 477, {}},
    Wall{"drawtube, wide part, left wall", 321, 323, 150, 232, {}},
    Wall{"drawtube, wide part, right wall", 398, 400, 150, 232, {}},
    Wall{"drawtube step, left", 321, 335, 147, 149, Pixel{321, 147}},
    Wall{"drawtube step, right", 386, 400, 147, 149, Pixel{386, 149}},
    Wall{"drawtube, narrow part, left wall", 333, 335, 96, 146, {}},
    Wall{"drawtube, narrow part, right wall", 386, 388, 96, 146, {}},
    Wall{"drawtube top cover", 333, 388, 93, 95, {}},
};

struct Run {
    int from, to; // from > to: no run in this row
};
constexpr Run kNone{1, 0};

// The primary mirror row by row; every black run reaches the block's right side.
struct PrimaryRows {
    int y1, y2;
    Run grey;
    int blackFrom;
};
constexpr int kPrimaryBlackTo = 953;

constexpr std::array kPrimary{
    PrimaryRows{258, 258, kNone, 940},
    PrimaryRows{259, 259, kNone, 939},
    PrimaryRows{260, 260, {938, 939}, 940},
    PrimaryRows{261, 457, {938, 940}, 941},
    PrimaryRows{458, 458, {938, 938}, 939},
    PrimaryRows{459, 459, kNone, 938},
    PrimaryRows{460, 460, kNone, 939},
};

// The diagonal mirror row by row. In the sloped rows the runs are given as offsets from the
// row number y (black y+2 .. y+6, silver y+7 .. y+11): one column further right per row.
struct DiagonalRows {
    int y1, y2;
    bool offsetByRow;
    Run black;
    Run silver;
};

constexpr std::array kDiagonal{
    DiagonalRows{321, 321, false, {324, 334}, kNone},
    DiagonalRows{322, 322, false, {324, 335}, kNone},
    DiagonalRows{323, 323, false, {325, 334}, kNone},
    DiagonalRows{324, 392, true, {2, 6}, {7, 11}},
    DiagonalRows{393, 393, false, {395, 403}, kNone},
    DiagonalRows{394, 394, false, {396, 404}, kNone},
    DiagonalRows{395, 395, false, {397, 403}, kNone},
};

// Paints x1..x2, y1..y2 (ends included) in one colour.
void Paint(QPainter& canvas, QRgb colour, int x1, int x2, int y1, int y2)
{
    if (x1 > x2 || y1 > y2)
        return;
    canvas.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), QColor::fromRgb(colour));
}

} // namespace

QImage BuiltInScenePicture()
{
    QImage picture(1000, 700, QImage::Format_BGR888);
    // Qt says no memory with a null picture, which nothing after could read.
    if (picture.isNull())
        throw std::bad_alloc();
    QPainter canvas(&picture);
    Paint(canvas, kWhite, 0, 999, 0, 699);

    for (const Wall& wall : kWalls)
        Paint(canvas, kBlack, wall.x1, wall.x2, wall.y1, wall.y2);
    for (const Wall& wall : kWalls)
        if (wall.whiteException)
            Paint(canvas, kWhite, wall.whiteException->x, wall.whiteException->x, wall.whiteException->y,
                  wall.whiteException->y);

    for (const PrimaryRows& rows : kPrimary) {
        Paint(canvas, kGrey, rows.grey.from, rows.grey.to, rows.y1, rows.y2);
        Paint(canvas, kBlack, rows.blackFrom, kPrimaryBlackTo, rows.y1, rows.y2);
    }

    for (const DiagonalRows& rows : kDiagonal) {
        for (int y = rows.y1; y <= rows.y2; ++y) {
            const int shift = rows.offsetByRow ? y : 0;
            Paint(canvas, kBlack, rows.black.from + shift, rows.black.to + shift, y, y);
            Paint(canvas, kSilver, rows.silver.from + shift, rows.silver.to + shift, y, y);
        }
    }
    return picture;
}

Scene BuiltInScene()
{
    return {BuiltInScenePicture(), BuiltInMetadata()};
}
