// The designer's figures and warnings as the JSON report's "design" object.
#pragma once

#include "document/designer/Designer.h"

#include <QJsonObject>

// Lengths in millimetres, shares as fractions, the wavefront in waves of 550 nm, the focus in
// picture pixels after the fold.
QJsonObject DesignJson(const DesignedTelescope& telescope);
