// The open dialog's filter for scene pictures: the formats this installation can read, and no other.
#pragma once

#include <QString>

// "シーンの画像 (*.png *.bmp …);;すべてのファイル (*)", each pattern one that a Qt image reader here reads.
QString SceneFileFilter();
