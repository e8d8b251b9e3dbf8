// The rays a picture of vectors shows: the drawing layer's, traced again step by step in the order it was painted in.
#pragma once

#include "document/drawing/PictureContent.h"
#include "document/history/History.h"

// The drawn rays of the steps in effect in `steps` that the layer shows, in paint order (a
// starlight's fans beneath its mains); `steps` is read when the result is called, not before.
decltype(PictureContent::rays) ShownRays(const History& steps);
