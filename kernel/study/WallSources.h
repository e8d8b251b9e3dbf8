// Where stray light comes from: the light each wall pixel sends into the eyepiece, summed pixel by pixel.
#pragma once

#include <cstdint>
#include <vector>

struct WallSource {
    int x, y;
    double light; // in units of one main ray's light
    double accepted = 0; // of that, what arrived within the eyepiece's cone
    friend bool operator==(const WallSource&, const WallSource&) = default;
};

// Every wall pixel that sent light into the eyepiece (by y, then x; each with light above 0), and
// the light that entered the scene meanwhile. A pixel's share is its light over the light that
// entered, so the shares of all pixels add up to the scattered share.
struct WallSources {
    std::vector<WallSource> pixels;
    double entered = 0;
    double Share(const WallSource& pixel) const { return entered > 0 ? pixel.light / entered : 0; }
    double AcceptedShare(const WallSource& pixel) const { return entered > 0 ? pixel.accepted / entered : 0; }
    double Light() const; // all pixels' light, summed in their order
    double Accepted() const; // all pixels' accepted light, summed in their order
    friend bool operator==(const WallSources&, const WallSources&) = default;
};

// One scatter's light into the eyepiece, as the study gathers it before summing: the wall pixel
// (y * width + x), its light and the part of it within the eyepiece's cone.
struct SourceEntry {
    std::int32_t at;
    double light, accepted;
};

// Sums light into wall pixels in the order it is added: the same additions in the same order give
// the very same sums, whoever computed them.
class WallSourceSum {
public:
    // Light of 0 or less, or a pixel off the picture, adds nothing; `accepted` is the part of `light`
    // within the eyepiece's cone.
    void Add(int x, int y, double light, double accepted = 0);
    void Enter(double light) { entered_ += light; }
    void Clear();
    WallSources Result() const;
    bool Empty() const { return touched_.empty() && entered_ == 0; }

private:
    std::vector<double> light_;        // one per pixel of the picture, y * width + x; empty until the first Add
    std::vector<double> accepted_;     // the same for the accepted light
    std::vector<std::int32_t> touched_; // the pixels added to, each once, so that a result and a clear skip the rest
    double entered_ = 0;
};
