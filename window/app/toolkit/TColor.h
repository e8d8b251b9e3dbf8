// Colours as the window toolkit passes them: 0x00BBGGRR, red in the lowest byte.
#pragma once

#include "document/drawing/PanelFace.h"

#include <QColor>
#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
// The face colour of panels and buttons, which pictures drawn without the window paint too.
constexpr TColor clBtnFace = static_cast<TColor>(qRed(kPanelFaceColour)) | static_cast<TColor>(qGreen(kPanelFaceColour)) << 8 |
                             static_cast<TColor>(qBlue(kPanelFaceColour)) << 16;

inline QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline QRgb ToQRgb(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline TColor FromQRgb(QRgb c)
{
    return static_cast<TColor>(qRed(c)) | static_cast<TColor>(qGreen(c)) << 8 | static_cast<TColor>(qBlue(c)) << 16;
}
