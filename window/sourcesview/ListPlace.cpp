// Where the sources list stands over the picture: a place that hides none of what it tells of.
#include "window/sourcesview/ListPlace.h"

#include <algorithm>

// Tries the four corners first, then scans a grid, and takes the first place that passes one
// shared test.
QRectF ListPlace(QSizeF size, const std::vector<QRectF>& keepClear, const QRectF& picture)
{
    const QRectF room = picture.adjusted(kListMargin, kListMargin, -kListMargin, -kListMargin);
    // Edges that merely touch do not count as an overlap.
    const auto clear = [&](QPointF at) {
        const QRectF place(at, size);
        return room.contains(place) &&
               std::none_of(keepClear.begin(), keepClear.end(), [&](const QRectF& kept) { return kept.intersects(place); });
    };
    // The furthest a top left corner can go: a picture 100 wide and a list 30 wide give 92 - 30 =
    // 62. A list too big for the room leaves the scan without a step.
    const double right = room.right() - size.width(), bottom = room.bottom() - size.height();
    for (const QPointF corner : {room.topLeft(), QPointF(right, room.top()), QPointF(right, bottom), QPointF(room.left(), bottom)})
        if (clear(corner))
            return {corner, size};
    for (double y = room.top(); y <= bottom; y += kListMargin)
        for (double x = room.left(); x <= right; x += kListMargin)
            if (clear({x, y}))
                return {{x, y}, size};
    return {room.topLeft(), size};
}
