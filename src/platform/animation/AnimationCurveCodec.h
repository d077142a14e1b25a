#pragma once
// What a file that reflects an AnimationCurve field needs: the curve, whose header declares its
// JSON codec (see AnimationCurve::FromJson), and the field codecs.

#include "platform/animation/AnimationCurve.h"
#include "platform/reflect/Codec.h"
