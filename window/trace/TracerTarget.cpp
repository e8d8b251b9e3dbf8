// The scene the window's tracers trace on: the document's, or the original's one plane.
#include "window/trace/TracerTarget.h"

#include "document/model/Document.h"
#include "kernel/scene/ScenePlane.h"

TracerTarget Tracers;

std::shared_ptr<const TraceScene> TracerScene()
{
    if (Tracers.document)
        return Tracers.document->SceneToTrace();
    auto scene = std::make_shared<TraceScene>();
    scene->plane = SharedPlane::Over(PlaneB);
    scene->view = EyepieceView{kBuiltInEyepiece};
    return scene;
}
