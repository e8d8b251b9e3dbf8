// The built-in telescope's plane, made once per benchmark run and shared by every benchmark.
#pragma once

#include "kernel/scene/ScenePlane.h"

ScenePlane TelescopePlane();
