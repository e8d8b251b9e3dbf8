// The program's one reflectance, beside its plane and its primary.
#include "scene/SceneReflectance.h"

SceneReflectance ReflectanceB;
