// Names of the window benchmarks that the ratio report refers to, and the click they all send.
#pragma once

inline constexpr const char* kWindowScatterClick = "window/scatter_click";

class TForm1;
class QPoint;

// A press and release of the left button at a scene pixel, and the repaint they cause.
void ClickInWindow(TForm1& window, QPoint at);
