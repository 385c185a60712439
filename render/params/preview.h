// The parameter dialog's pictures: the item's sources at the current frame, and what the plug-in
// makes of them with the parameters as they stand.
#pragma once

#include "render/buffers.h"

enum class PreviewBackground { Plain, Composition, White, Black };

// The dialog has images of its own, so that composing and fetching need park nothing.
struct PreviewImages {
    SIZE size{}; // of them all; at most the output's
    WorkImage sourceA;
    WorkImage sourceB;
    WorkImage result;
    WorkImage beneath; // the composition under the item; empty when memory was short
    PreviewBackground background = PreviewBackground::Plain;
};

inline PreviewImages previewImages;

// The pictures are then to be fetched anew.
void SetPreviewSize(SIZE size);

// Also blanks the result.
void FetchSourceFrames();

void RenderPreview();
void PreviewIfAutomatic();
void PreviewOrRepaint();
void SetAutomaticPreview(bool automatic);
void ToggleAutomaticPreview();

// Marks the choice, which falls back to plain when there is no room for the composition.
void SetPreviewBackground(PreviewBackground background);
void ChoosePreviewBackground(PreviewBackground background);

// Lays pixels over a flat grey by their alpha, which stays as it is.
void OverlayOnLevel(uint32_t* pixels, int32_t rows, int32_t columns, uint8_t level);
