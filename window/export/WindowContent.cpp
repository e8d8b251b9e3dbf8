// The window's picture: its layers' pixels, and the session's rays traced again for a picture of vectors.
#include "window/export/WindowContent.h"

#include "window/app/Unit1.h"
#include "window/app/toolkit/TImage.h"
#include "document/drawing/PanelFace.h"
#include "document/drawing/ShownRays.h"
#include "window/session/Session.h"

PictureContent ContentOf(TForm1& form, const Session& session)
{
    PictureContent content;
    content.scene = form.Image2->Picture->Bitmap()->Image();
    if (form.Image1->Picture->Empty())
        content.beneath = PanelFace(form.Panel1->palette()); // the panel's face at 100 %, whatever the zoom
    else
        content.layer = form.Image1->Picture->Bitmap()->Image();
    content.rays = ShownRays(session.Steps());
    return content;
}
