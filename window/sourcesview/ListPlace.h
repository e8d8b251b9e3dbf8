// Where the sources list stands over the picture: a place that hides none of what it tells of.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

// A rectangle of `size` within `picture`, kMargin in from its edges, that overlaps none of
// `keepClear`: the top left corner where it can, else the top right, the bottom right, the bottom
// left, else the first such place going down the picture row by row in steps of kMargin, each row
// from left to right. The top left corner where no place is clear.
QRectF ListPlace(QSizeF size, const std::vector<QRectF>& keepClear, const QRectF& picture);

inline constexpr double kListMargin = 8;
