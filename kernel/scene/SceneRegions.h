// The places of a scene that light is counted at: where it reaches the eyepiece and where it enters.
#pragma once

// A rectangle of whole pixels, both corners included.
struct PixelRect {
    int left, top, right, bottom;

    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where parallel light comes in: the column x, rows top .. bottom included.
struct Entrance {
    int x, top, bottom;
    friend bool operator==(const Entrance&, const Entrance&) = default;
};

// The built-in tube: the underside of the drawtube's top cover, which rays coming up the drawtube
// reach, and the open end of the tube between its walls.
constexpr PixelRect kBuiltInEyepiece{336, 95, 385, 95};
constexpr Entrance kBuiltInEntrance{198, 236, 474};
