// Spans of the composition that have been rendered into temporary files, to be played from there.
// Each file is a Source of RenderCacheSources, whose items lie at the times for which it is still
// right. All times are composition times in ms.
#pragma once

#include <cstdint>

struct Item;

// Renders with the active set. NULL unless the whole span was rendered.
Item* RenderCacheSegment(int32_t start, int32_t end);

Item* FindCachedSegment(int32_t time);

// Forgets the span, and deletes the files of which nothing is left.
void ClearRenderCache(int32_t start, int32_t end);
