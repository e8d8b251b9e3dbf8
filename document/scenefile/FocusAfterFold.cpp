// Looking along the axis row for the diagonal, from the primary's face towards the focus.
#include "document/scenefile/FocusAfterFold.h"

#include "document/scenefile/Materials.h"

#include <cmath>

std::optional<FoldedFocus> FocusAfterFold(const Scene& scene)
{
    const PrimaryFocus focus = FocusOf(scene.metadata.primary);
    const int row = static_cast<int>(std::floor(focus.axisY));
    const QImage& picture = scene.picture;
    if (row < 0 || row >= picture.height())
        return std::nullopt;
    const auto code = [&](int x) { return qBlue(picture.pixel(x, row)); };
    // Light comes back from the primary's face: start there, or at the picture's edge without one.
    int x = picture.width() - 1;
    while (x >= 0 && code(x) != mcConcaveMirror)
        --x;
    if (x < 0)
        x = picture.width() - 1;
    for (; x >= 0 && x > focus.x; --x)
        if (code(x) == mcDiagonalMirror)
            return FoldedFocus{static_cast<double>(x), focus.axisY - (x - focus.x)};
    return std::nullopt;
}
