// From the parameters to the scene: defaults, layout (or its refusal), the picture and its metadata.
#include "document/designer/Designer.h"

#include "document/designer/DrawTelescope.h"

#include <QCoreApplication>
#include <numbers>

// Turns a maker's parameters into a scene with its figures and warnings. The defaults are resolved
// first, and the title, layout, figures and warnings all work from that resolved design; a layout
// that is refused ends the run with its sentence before anything is drawn.
QString DesignTitle(const ResolvedDesign& d)
{
    const QString shape = d.primary == PrimaryShape::Paraboloid ? QCoreApplication::translate("Designer", "放物面")
                                                                : QCoreApplication::translate("Designer", "球面");
    return QCoreApplication::translate("Designer", "ニュートン式 %1 mm F%2 %3")
        .arg(QString::number(d.aperture, 'g', 6), QString::number(d.focalLength / d.aperture, 'g', 3), shape);
}

std::variant<DesignedTelescope, QString> DesignTelescope(const TelescopeDesign& design)
{
    const ResolvedDesign resolved = ResolveDesign(design);
    auto layout = LayOut(resolved);
    if (const QString* refusal = std::get_if<QString>(&layout))
        return *refusal;
    // Refers into `layout`, which therefore has to live until the return.
    const TelescopeLayout& placed = std::get<TelescopeLayout>(layout);
    const DesignFigures figures = FiguresOf(resolved);
    Scene scene = DrawTelescope(placed, DesignTitle(resolved));
    // DrawTelescope leaves the acceptance unset, so it is added here, turned from radians into
    // degrees.
    scene.metadata.acceptanceDeg = figures.acceptance * 180 / std::numbers::pi;
    return DesignedTelescope{resolved, figures, WarningsOf(resolved, figures), placed, std::move(scene)};
}
