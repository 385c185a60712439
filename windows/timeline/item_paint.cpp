/*
 * Draws an item window and keeps its costly pictures between paints. PaintItemWindow drops the
 * pictures when the width has changed, has PaintBody cover the window with a title, a filmstrip or
 * a waveform, and then lays the source mark, frame, level graph and markers over it. The pictures
 * live in ItemWndData and are made again when a paint needs them and finds none. Names are
 * measured and drawn in the font that PaintItemWindow selects, so the helpers that write them rely
 * on that setup. PlaceGlyphButtons works apart from painting and looks after the child buttons.
 */
#include "windows/timeline/item_paint.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/command_ids.h"
#include "core/playback.h"
#include "core/prefs.h"
#include "core/time_scale.h"
#include "core/ui.h"
#include "core/user_abort.h"
#include "render/waveform.h"
#include "windows/timeline/glyphs.h"
#include "windows/timeline/item_drag.h"
#include "windows/timeline/source_links.h"
#include "windows/timeline/track.h"

namespace {

// DT_NOPREFIX makes an ampersand in an item's name appear as it is, instead of underlining the
// next letter.
constexpr UINT centredText = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr int titleTop = 5;
constexpr SIZE sourceMarkSize{40, 20};
constexpr int buttonTop = 42;
constexpr SIZE buttonSize{16, 14};

struct GlyphButton {
    int command;
    // Distance in pixels from the middle of the window to the button's left edge, negative to the
    // left.
    int fromCentre;
};

std::vector<GlyphButton> GlyphButtonsOf(const Item& item) {
    const Source& source = *item.source;
    // With buttons 16 pixels wide, the swap button at -8 sits exactly in the middle, and its
    // neighbours cover -30 to -14 and 15 to 31.
    const auto pair = [](int first, int second) {
        return std::vector<GlyphButton>{{first, -30}, {IDC_SWAP_SOURCES, -8}, {second, 15}};
    };
    if (source.kind == SourceKind::Transition)
        return pair(IDC_CHOOSE_INPUT, IDC_CHOOSE_OUTPUT);
    if (source.kind == SourceKind::Effect && item.inputs == 2)
        return pair(IDC_CHOOSE_SOURCE_1, IDC_CHOOSE_SOURCE_2);
    if (source.kind == SourceKind::Effect && item.inputs == 1)
        return {{IDC_CHOOSE_SOURCE, -buttonSize.cx / 2}};
    return {};
}

SIZE NameSize(HDC dc, const Item& item) {
    SIZE size{};
    GetTextExtentPoint32A(dc, item.name.c_str(), int(item.name.size()), &size);
    return size;
}

void DrawLabel(HDC dc, RECT box, HBRUSH background, const char* text) {
    FillRect(dc, &box, background);
    DrawTextA(dc, text, -1, &box, centredText);
}

// The box reaches 3 pixels past the text on either side. In a window 200 wide, a name of 60 starts
// at 70 and its box runs from 67 to 133. For a name wider than the window, left is negative and
// both ends are cut off.
void DrawNameBox(HDC dc, const RECT& client, const Item& item) {
    const SIZE text = NameSize(dc, item);
    const int left = (client.right - text.cx) / 2;
    DrawLabel(dc, {left - 3, 2, left + text.cx + 3, text.cy + 8}, ui.midGreyBrush,
              item.name.c_str());
}

void PaintVideoTitle(HDC dc, const RECT& client, const Item& item) {
    FillRect(dc, &client, ui.midGreyBrush);
    const int textHeight = NameSize(dc, item).cy;
    if (!IsMedia(item)) {
        const auto drawGlyph =
            item.source->kind == SourceKind::Transition ? DrawTransitionGlyph : DrawEffectGlyph;
        drawGlyph(dc, client.right / 2, textHeight + 8, client.bottom - textHeight - 30);
    }
    RECT line{0, titleTop, client.right, titleTop + textHeight};
    DrawTextA(dc, item.name.c_str(), -1, &line, centredText);
}

void PaintFilmstrip(HDC dc, const RECT& client, ItemWndData& data) {
    auto& strip = data.pictureStrip;
    // The strip is built at most once until it is dropped. While the player is in use none is
    // built, and the grey fill below covers the whole window instead.
    if (!strip && !IsPlayerInUse()) { // else the window is painted again once the player is free
        const Override undisturbed(watchesForAbort, false);
        strip = BuildPictureStrip(*data.item, data.clipStart, data.clipEnd, client.right,
                                  client.bottom);
    }
    RECT rest = client;
    if (strip) {
        BITMAPINFOHEADER& header = strip->pictureInfo;
        DrawDibDraw(ui.drawDib, dc, 0, 0, header.biWidth, header.biHeight, &header,
                    strip->pictureBits.data(), 0, 0, header.biWidth, header.biHeight,
                    DDF_HALFTONE | DDF_BACKGROUNDPAL);
        // The strip is drawn at its own size and may be narrower than the window, so grey fills
        // what is left. The minimum keeps the rectangle from turning inside out when the strip is
        // wider.
        rest.left = std::min(rest.right, header.biWidth);
    }
    FillRect(dc, &rest, ui.midGreyBrush);
    if (prefs.showByEndPictures)
        DrawNameBox(dc, client, *data.item);
}

void PaintWaveform(HDC dc, const RECT& client, ItemWndData& data) {
    // Noted before the bitmap is made, because afterwards the pointer no longer tells whether the
    // picture still has to be drawn.
    const bool stale = !data.waveBitmap;
    // The bitmap is made to match the window's DC. A new memory DC holds a monochrome bitmap, and
    // one made to match that would lose the colours.
    if (stale)
        data.waveBitmap.reset(CreateCompatibleBitmap(dc, client.right, client.bottom));
    const MemoryDC picture(CreateCompatibleDC(dc));
    const Selected bitmap(picture.get(), data.waveBitmap.get());
    if (stale)
        DrawWaveform(picture.get(), client, data);
    BitBlt(dc, 0, 0, client.right, client.bottom, picture.get(), 0, 0, SRCCOPY);
    DrawNameBox(dc, client, *data.item);
}

// During a trim the window changes too often to make pictures for it.
void PaintBody(HDC dc, const RECT& client, ItemWndData& data) {
    const Item& item = *data.item;
    const bool trimming = IsBeingTrimmed(item);
    if (!IsSound(item)) {
        // Transitions and effects have no filmstrip, so they show the title and glyph whatever the
        // preferences say.
        if (trimming || prefs.showByTitle || !IsMedia(item))
            PaintVideoTitle(dc, client, item);
        else
            PaintFilmstrip(dc, client, data);
    } else if (trimming || !prefs.showWaveforms) {
        DrawLabel(dc, client, ui.midGreyBrush, item.name.c_str());
    } else {
        PaintWaveform(dc, client, data);
    }
}

// Nothing is drawn for an item without a mark. In a window of 200 by 60, the mark covers x 80 to
// 120 and y 20 to 40.
void DrawSourceMark(HDC dc, const RECT& client, const Item& item) {
    const auto [width, height] = sourceMarkSize;
    if (const char* mark = SourceMark(item))
        DrawLabel(dc,
                  RectAt(client.right / 2 - width / 2, (client.bottom - height) / 2, width, height),
                  ui.lightGreyBrush, mark);
}

void DrawFrame(HDC dc, const RECT& client, const Item& item) {
    const auto [left, top, right, bottom] = client;
    DrawLines(dc, ui.darkGreyPen, {{left, top}, {left, bottom}});
    DrawLines(dc, ui.skyBluePen, {{right - 1, top}, {right - 1, bottom}});
    if (!item.isCurrent && !item.selected)
        return;
    // The black lines go first and the dotted ones over them. The transparent background mode set
    // in PaintItemWindow lets the black show through the gaps. An item both current and selected
    // gets the white dots of the current one.
    for (const HPEN pen : {BlackPen(), item.isCurrent ? ui.dottedWhitePen : ui.dottedLightGreyPen})
        for (const int y : {top, top + 1, bottom - 2, bottom - 1})
            DrawLines(dc, pen, {{left, y}, {right, y}});
}

void DrawMarkers(HDC dc, const ItemWndData& data, int bottom) {
    constexpr int reach = 3200;
    const Item& item = *data.item;
    for (int marker = 0; marker < int(item.markerTimes.size()); ++marker) {
        const int32_t time = item.markerTimes[marker];
        // Marker times count from the same zero as inPoint, so the left edge of the window stands
        // for inPoint + clipStart. With 1000 and 500, a marker at 1500 lands on x = 0.
        const int x = MsToWidth(time) - MsToWidth(item.inPoint + data.clipStart);
        // A time of zero or less draws nothing, yet it still uses up its index, so the other
        // markers keep their numbers.
        if (time > 0 && std::abs(x) < reach)
            DrawMarkerGlyph(dc, x, bottom, marker);
    }
}

int64_t WaveformIndex(int32_t ms) {
    // Widened before multiplying: for an hour, 3,600,000 ms, a rate of 597 or more would already
    // overflow 32 bits.
    return int64_t(ms) * waveformRate / 1000;
}

} // namespace

void PaintItemWindow(HWND window, ItemWndData& data) {
    const PaintDC dc(window);
    const RECT client = ClientRect(window);
    // Tested only after PaintDC has begun the paint. Otherwise the window would stay invalid and
    // WM_PAINT would keep coming.
    if (IsRectEmpty(&client))
        return;
    const Selected font(dc, ui.interfaceFont);
    SetTextColor(dc, black);
    SetBkMode(dc, TRANSPARENT);

    // The scale changes with the frame rate and the ruler's width. One pixel is only rounding.
    if (std::abs(client.right - data.pictureWidth) > 1) {
        // The width stored is that of the last drop, not of the last paint, so single pixels
        // cannot add up unseen: from 300, 301 keeps the pictures and 302 drops them.
        DropPictures(data);
        data.pictureWidth = client.right;
    }

    const Item& item = *data.item;
    const Track& track = TrackOf(item);
    PaintBody(dc, client, data);
    DrawSourceMark(dc, client, item);
    DrawFrame(dc, client, item);
    if (track.showLevelGraphs)
        DrawGraph(item.levelGraph, dc, item.inPoint + data.clipStart, item.inPoint + data.clipEnd,
                  track.rowHeight);
    if (prefs.showMarkers)
        DrawMarkers(dc, data, track.rowHeight);
}

void DrawWaveform(HDC dc, const RECT& client, const ItemWndData& data) {
    FillRect(dc, &client, ui.midGreyBrush);
    const Item& item = *data.item;
    const WaveformSummary& summary = item.source->waveform;
    const int32_t duration = data.clipEnd - data.clipStart;
    if (summary.empty() || duration <= 0)
        return;

    // About four values for each column, taken from a grid that scrolling does not shift.
    const int width = MsToWidth(duration);
    const int64_t count = WaveformIndex(duration);
    // For 8000 values over 500 columns this is 16 / 4 = 4, so every fourth value is drawn. When
    // zoomed in, the step stays at 1 and the bars stand apart.
    const int64_t step = std::max<int64_t>(1, count / width / 4);
    // Rounded down to a multiple of step: with a step of 4, both 4001 and 4003 start at 4000. The
    // same values are thus picked wherever the view begins.
    const int64_t first = WaveformIndex(item.inPoint + data.clipStart) / step * step;
    // Stops at whichever comes first: the visible part, the length of the source, or the values
    // present in the summary.
    const int64_t end =
        std::min({first + count, WaveformIndex(item.sourceLength), int64_t(summary.size())});

    const int middle = client.bottom / 2;
    const Selected brush(dc, ui.paleGreenBrush);
    PatBlt(dc, 0, middle, width, 1, PATCOPY);
    for (int64_t index = first; index < end; index += step) {
        const int level = summary[size_t(index)] - waveformSilence;
        // Scales the distance from silence to half the height, so a level as large as
        // waveformSilence fills it. Positive levels rise from the middle line and negative ones
        // hang below it.
        const int length = std::abs(level) * middle / waveformSilence;
        if (length > 0)
            PatBlt(dc, int(width * (index - first) / count), level > 0 ? middle - length : middle,
                   1, length, PATCOPY);
    }
}

// Runs at WM_CREATE and at each WM_SIZE. The command doubles as the child's id, so GetDlgItem
// finds a button made earlier and it is only moved. At a width of 200, the three buttons of a pair
// start at 70, 92 and 115. Being owner-drawn, they are painted when the parent gets WM_DRAWITEM,
// and their clicks come back as WM_COMMAND.
void PlaceGlyphButtons(HWND window, const Item& item) {
    const int centre = ClientRect(window).right / 2;
    for (const auto [command, fromCentre] : GlyphButtonsOf(item)) {
        const int x = centre + fromCentre;
        if (const HWND button = GetDlgItem(window, command))
            MoveWindow(button, x, buttonTop, buttonSize.cx, buttonSize.cy, TRUE);
        else
            CreateWindowA("button", "Button", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, x, buttonTop,
                          buttonSize.cx, buttonSize.cy, window, HMENU(INT_PTR(command)),
                          app.appInstance, nullptr);
    }
}
