/*
 * Defines the one start point that presses read and replace.
 */
#include "window/ui/StartPoint.h"

TStartPoint StartPoint;
