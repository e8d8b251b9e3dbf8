// Scene pictures as planes for the scene-file tests: what DecodeScene makes of a picture.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

// The plane of a Format_BGR888 scene picture, put into a bitmap and decoded as the window does,
// flattened column by column.
std::vector<std::int32_t> DecodedPlane(const QImage& picture);

// The plane of the built-in scene, drawn and decoded as at start-up.
std::vector<std::int32_t> BuiltInPlane();

// "" when equal, else the first pixel that differs and both values.
std::string FirstDifference(const std::vector<std::int32_t>& expected, const std::vector<std::int32_t>& actual);
