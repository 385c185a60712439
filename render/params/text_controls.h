// The text of an effect that takes one, with its font, alignment and colour.
#pragma once

#include "mavek/param_block.h"

// Shows the controls if the effect takes a text, and gives them what holds without a block.
void SetUpTextControls();

void LoadParamText(const ParamText& text);
ParamText CurrentParamText();

void ChooseTextFont();
void ChooseAlignment(uint32_t alignment);
