// The parameter block that the standard dialog of callback.h makes: how the editor writes it, and
// how editor and plug-ins read it. Projects and presets store these same bytes.
//
//   flags, number of graphs                          4 bytes each; nothing is aligned
//   for each graph: number of points, the points     4, then 8 each
//   preset name and NUL
//   font, alignment, text colour                     60, 4, 4
//   text and NUL
#pragma once

#include "mavek/callback.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A graph's time runs from 0 at the item's first frame to this at its last.
inline constexpr int32_t paramTimeSpan = 1000;

inline constexpr size_t maxPresetNameLength = 99;
inline constexpr size_t maxParamTextLength = 9999;

// ParamBlock::flags: how the user left the dialog.
enum : uint32_t {
    PARAMS_OVER_WHITE = 0x01,
    PARAMS_OVER_BLACK = 0x02,
    PARAMS_OVER_COMPOSITION = 0x04,
    PARAMS_AUTOMATIC_PREVIEW = 0x08,
    PARAMS_PATH_SHOWN = 0x20,
};

// ParamText::alignment
enum : uint32_t { PARAMS_ALIGN_CENTER = 1, PARAMS_ALIGN_RIGHT = 2, PARAMS_ALIGN_LEFT = 4 };

struct StoredPoint {
    int32_t time;
    uint32_t value; // a float's bits in a PARAM_REAL row, otherwise a signed integer

    bool operator==(const StoredPoint&) const = default;
};
static_assert(sizeof(StoredPoint) == 8);

// In time order, from 0 to paramTimeSpan. Two points at one time make a step.
using StoredGraph = std::vector<StoredPoint>;

struct ParamText {
    LOGFONTA font{};
    uint32_t alignment = 0;
    COLORREF color = 0;
    std::string text;
};
static_assert(sizeof(LOGFONTA) == 60);

struct ParamBlock {
    uint32_t flags = 0;
    std::vector<StoredGraph> graphs; // one for each row; empty where a block has no points
    std::string presetName;
    std::optional<ParamText> text; // missing from a block that ends early
};

// --- Values

// Always a finite number.
inline float ValueOfStored(uint32_t stored, bool real) {
    const float value = real ? std::bit_cast<float>(stored) : float(int32_t(stored));
    return std::isfinite(value) ? value : 0;
}

inline uint32_t StoredValue(float value, bool real) {
    return real ? std::bit_cast<uint32_t>(value)
                : uint32_t(int32_t(std::clamp<double>(value, INT32_MIN, INT32_MAX)));
}

// Whole, as in the dialog, unless several frames would then share one time.
inline double ParamTimeOfFrame(int32_t frame, int32_t itemLength) {
    if (itemLength <= 1)
        return 0;
    const double time = double(paramTimeSpan) * frame / (itemLength - 1);
    return itemLength - 1 <= paramTimeSpan ? std::trunc(time) : time;
}

// For a graph with points. Of two at the time, the first counts.
inline double ParamValueAt(const StoredGraph& graph, bool real, double time) {
    const auto to =
        std::ranges::lower_bound(graph.begin(), graph.end() - 1, time, {}, &StoredPoint::time);
    const double end = ValueOfStored(to->value, real);
    if (to == graph.begin() || time >= to->time)
        return end;
    const StoredPoint& from = to[-1];
    const double start = ValueOfStored(from.value, real);
    return start + (end - start) * (time - from.time) / (to->time - from.time);
}

// --- Reading. Any bytes will do: what they do not hold whole is left out.

// Takes fields off the front of a block.
struct ParamReader {
    std::span<const uint8_t> rest;

    template <class Field>
    bool Take(Field& field) {
        if (rest.size() < sizeof field)
            return false;
        std::memcpy(&field, rest.data(), sizeof field);
        rest = rest.subspan(sizeof field);
        return true;
    }

    std::string TakeText(size_t maxLength) {
        const size_t length = std::ranges::find(rest, 0) - rest.begin();
        std::string text(rest.begin(), rest.begin() + std::min(length, maxLength));
        rest = rest.subspan(std::min(length + 1, rest.size()));
        return text;
    }

    std::optional<StoredGraph> TakeGraph() {
        uint32_t count = 0;
        if (!Take(count) || count > rest.size() / sizeof(StoredPoint))
            return std::nullopt;
        StoredGraph graph(count);
        if (graph.empty())
            return graph;
        for (StoredPoint& point : graph) {
            Take(point);
            point.time = std::clamp(point.time, 0, paramTimeSpan);
        }
        std::ranges::stable_sort(graph, {}, &StoredPoint::time);
        if (graph.front().time > 0)
            graph.insert(graph.begin(), {0, graph.front().value});
        if (graph.back().time < paramTimeSpan)
            graph.push_back({paramTimeSpan, graph.back().value});
        return graph;
    }
};

inline ParamBlock ReadParamBlock(std::span<const uint8_t> bytes) {
    ParamReader reader{bytes};
    ParamBlock block;
    uint32_t graphCount = 0;
    if (!reader.Take(block.flags) || !reader.Take(graphCount))
        return block;
    for (uint32_t row = 0; row < graphCount; ++row) {
        std::optional<StoredGraph> graph = reader.TakeGraph();
        if (!graph)
            return block;
        if (row < maxDialogParams)
            block.graphs.push_back(std::move(*graph));
    }
    block.presetName = reader.TakeText(maxPresetNameLength);
    ParamText text;
    if (reader.Take(text.font) && reader.Take(text.alignment) && reader.Take(text.color) &&
        !reader.rest.empty()) {
        text.font.lfFaceName[LF_FACESIZE - 1] = '\0';
        text.text = reader.TakeText(maxParamTextLength);
        block.text = std::move(text);
    }
    return block;
}

// Nothing when there is no block, or it cannot be locked.
inline std::optional<ParamBlock> ReadParamBlock(HGLOBAL handle) {
    const auto* start = handle ? static_cast<const uint8_t*>(GlobalLock(handle)) : nullptr;
    if (!start)
        return std::nullopt;
    const struct Unlock {
        HGLOBAL handle;
        ~Unlock() { GlobalUnlock(handle); }
    } unlock{handle};
    return ReadParamBlock(std::span(start, GlobalSize(handle)));
}

// --- Writing

struct ParamWriter {
    std::vector<uint8_t> bytes;

    void Put(const auto& field) {
        bytes.resize(bytes.size() + sizeof field);
        std::memcpy(&bytes[bytes.size() - sizeof field], &field, sizeof field);
    }

    void PutText(const std::string& text, size_t maxLength) {
        bytes.insert(bytes.end(), text.begin(), text.begin() + std::min(text.size(), maxLength));
        bytes.push_back(0);
    }

    void PutGraph(const StoredGraph& graph) {
        Put(uint32_t(graph.size()));
        for (const StoredPoint& point : graph)
            Put(point);
    }
};

inline std::vector<uint8_t> WriteParamBlock(const ParamBlock& block) {
    ParamWriter writer;
    writer.Put(block.flags);
    writer.Put(uint32_t(block.graphs.size()));
    for (const StoredGraph& graph : block.graphs)
        writer.PutGraph(graph);
    writer.PutText(block.presetName, maxPresetNameLength);
    const ParamText text = block.text.value_or(ParamText{});
    writer.Put(text.font);
    writer.Put(text.alignment);
    writer.Put(text.color);
    writer.PutText(text.text, maxParamTextLength);
    return std::move(writer.bytes);
}
