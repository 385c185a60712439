// The Title effect of basic.vfx: the dialog's text over the source, along the motion path.
#pragma once

#include "mavek/effect.h"

bool SetUpTitle(EffectCallRecord& call);
void RenderTitle(EffectCallRecord& call);
