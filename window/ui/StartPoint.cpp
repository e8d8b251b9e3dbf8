#include "ui/StartPoint.h"

TStartPoint StartPoint;
