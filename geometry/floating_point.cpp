#include "geometry/floating_point.h"

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

void PrepareFloatingPoint()
{
    std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    fpu_control_t control = 0;
    _FPU_GETCW(control);
    control = static_cast<fpu_control_t>((control & ~_FPU_EXTENDED & ~_FPU_RC_ZERO) |
                                         _FPU_EXTENDED | _FPU_RC_NEAREST);
    _FPU_SETCW(control);
#endif
}
