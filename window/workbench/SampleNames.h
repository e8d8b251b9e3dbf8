// What each installed sample is called in ファイル > サンプル, and what its tip says it shows.
#pragma once

#include <span>

struct SampleName {
    const char* fileName;
    const char* name;        // translated in the "Samples" context
    const char* description; // likewise
};

// In the order the menu lists them: the built-in telescope, its variants, then the designed ones.
std::span<const SampleName> SampleNames();
