// Looking at the plane under the eyepiece and along the entrance.
#include "document/scenefile/PlaceWarnings.h"

#include <QCoreApplication>

// Two independent checks count on wall codes in the plane, each skipped when the metadata lacks
// its place. Bounds are inclusive and index the plane directly, so they must already lie inside
// it.
QStringList PlaceWarnings(ScenePlane plane, const SceneMetadata& metadata)
{
    QStringList warnings;
    if (const auto& r = metadata.eyepiece) {
        bool wall = false;
        // One wall pixel settles the question, so the flag ends both loops at the first found.
        for (int x = r->left; x <= r->right && !wall; ++x)
            for (int y = r->top; y <= r->bottom && !wall; ++y)
                wall = plane[x][y] == mcAbsorber;
        if (!wall)
            warnings << QCoreApplication::translate("PlaceWarnings",
                                                    "接眼部 (%1, %2)–(%3, %4) には壁の画素がありません。光線は接眼部の中の壁に"
                                                    "吸収されたときに接眼部に届いたと数えられるため、このままでは一本も数えられません。")
                            .arg(r->left).arg(r->top).arg(r->right).arg(r->bottom);
    }
    if (const auto& e = metadata.entrance) {
        int walls = 0;
        // Counts every wall pixel in the column instead of stopping at the first, because the
        // message gives the number; a single one is enough to warn.
        for (int y = e->top; y <= e->bottom; ++y)
            walls += plane[e->x][y] == mcAbsorber ? 1 : 0;
        if (walls > 0)
            warnings << QCoreApplication::translate("PlaceWarnings",
                                                    "入口 x = %1、y %2〜%3 は %4 画素の壁を横切っています。そこからは平行な光が入りません。")
                            .arg(e->x).arg(e->top).arg(e->bottom).arg(walls);
    }
    return warnings;
}
