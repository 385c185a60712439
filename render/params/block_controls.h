// Between the parameter dialog's controls and blocks: the plug-in's own, and the presets.
#pragma once

void SetUpPresetBox();
void AddNamedPreset();
void DeleteNamedPreset();
void LoadChosenPreset();

// What the block lacks comes from the plug-in's defaults.
void LoadPluginBlock();

// False, with the old block still in place, when no new one can be made.
bool ReplacePluginBlock();
