// The program's one reflectance, beside its plane and its primary.
#include "kernel/scene/SceneReflectance.h"

SceneReflectance ReflectanceB;
