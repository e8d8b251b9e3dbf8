// The Newtonian designer: a maker's parameters in, a scene to trace and the figures to judge it by out.
#pragma once

#include "document/designer/DesignFigures.h"
#include "document/designer/DesignWarnings.h"
#include "document/designer/TelescopeDesign.h"
#include "document/designer/TelescopeLayout.h"
#include "document/scenefile/Scene.h"

#include <QString>
#include <variant>
#include <vector>

struct DesignedTelescope {
    ResolvedDesign design; // with the defaults filled in
    DesignFigures figures;
    std::vector<DesignWarning> warnings; // none stops it from being built
    TelescopeLayout layout;
    Scene scene;
};

// The telescope, or one sentence saying why it cannot be built.
std::variant<DesignedTelescope, QString> DesignTelescope(const TelescopeDesign& design);

// How the scene is called: its aperture, focal ratio and primary, e.g. 「ニュートン式 200 mm F4.5 放物面」.
QString DesignTitle(const ResolvedDesign& design);
