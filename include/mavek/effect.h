// What an effect (*.vfx) or transition (*.tra) plug-in offers: a DLL with one export, ENTRYPOINT.
// During a call it may use the editor's services of callback.h.
//
// For each item the editor sends VEFF_OPEN and VEFF_INFO; VEFF_SETUP whenever the user sets the
// item up; VEFF_FORMATQUERY and VEFF_RENDER for every frame; and at last VEFF_CLOSE. Pointers in a
// record are valid during the call only. Reserved fields are zero.
#pragma once

#include "mavek/export.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

enum EffectMessage : int32_t {
    VEFF_COUNT = 1,       // EffectCountRecord. Answer with the number of effects in the file.
    VEFF_INFO = 2,        // EffectInfoRecord. Describe the effect.
    VEFF_SETUP = 3,       // EffectCallRecord. Let the user edit the parameters.
    VEFF_RENDER = 4,      // EffectCallRecord. Render one frame.
    VEFF_OPEN = 5,        // EffectCallRecord. An item begins to use the effect.
    VEFF_FORMATQUERY = 6, // EffectFormatQuery. Say whether frames of a format will do.
    VEFF_CLOSE = -1,      // EffectCallRecord. The item goes; the editor then frees its params.
};

// effectNumber counts from 1 within the file; it is 0 with VEFF_COUNT.
extern "C" int ENTRYPOINT(int32_t effectNumber, EffectMessage message, void* record);

// The size of the buffer behind programFolder: the editor's folder, ending with a backslash.
inline constexpr size_t effectFolderBytes = 256;

// An item's picture in the Library: bottom-up rows of blue, green and red bytes, with no header.
struct ItemPictureBits {
    static constexpr int width = 80;
    static constexpr int height = 60;
    uint8_t bytes[width * height * 3];
};
static_assert(sizeof(ItemPictureBits) == 14400);

struct EffectCountRecord {
    char* programFolder;
    int32_t extra; // the plug-in may store anything here
};
static_assert(!is32Bit || sizeof(EffectCountRecord) == 8);

// EffectInfoRecord::flags
enum : uint32_t {
    // Before each render, source A is copied to the destination and passed as source A as well.
    VEFF_INFO_IN_PLACE = 0x02,
};

struct EffectInfoRecord {
    int32_t reserved1;
    int32_t inputs;   // out: how many sources the effect takes, 0 to 2
    const char* name; // out: stays the plug-in's
    int32_t reserved2;
    int32_t version; // in: 2
    int32_t reserved3;
    int32_t hasPicture;             // out: above 0 when picture is set
    const ItemPictureBits* picture; // out: stays the plug-in's
    uint8_t reserved4[28];
    uint32_t flags; // out
    HGLOBAL params; // in: as VEFF_OPEN left it
};
static_assert(!is32Bit || sizeof(EffectInfoRecord) == 68);
static_assert(!is32Bit || offsetof(EffectInfoRecord, version) == 16);
static_assert(!is32Bit || offsetof(EffectInfoRecord, picture) == 28);
static_assert(!is32Bit || offsetof(EffectInfoRecord, flags) == 60);

// EffectCallRecord::flags
enum : uint32_t {
    VEFF_RENDER_FIELDS = 0x08,  // in: the frame is made of two interlaced fields
    VEFF_RENDER_OPAQUE = 0x10,  // out: the result adds no transparency to that of its sources
    VEFF_REVERSE_FIELDS = 0x20, // in: the fields come in reverse order
};

// When the plug-in answers 0, the editor takes params and paramsAux back from the record. So a
// plug-in may free its block during any of these messages and leave a new one.
struct EffectCallRecord {
    int32_t version;   // 2; 1 with VEFF_CLOSE
    HGLOBAL params;    // the item's parameters, saved with the project: a movable block, or NULL
    int32_t paramsAux; // the plug-in's own value for the item

    // With VEFF_RENDER. A pixel is 0xAARRGGBB, alpha 255 opaque; rows are bottom-up, unpadded.
    int32_t sourceCount; // 1, or 2 with a sourceB
    const uint32_t* sourceA;
    const uint32_t* sourceB;
    uint8_t reserved1[392];
    uint32_t* destination;
    int32_t height;
    int32_t width;
    int32_t frame; // within the item, from 0

    // With VEFF_SETUP and VEFF_RENDER; times are in frames.
    int32_t itemLength;
    int32_t rate; // rate / scale frames a second
    int32_t scale;
    int32_t itemStart;
    int32_t compositionLength;

    int32_t fixedValue; // 1000
    uint32_t flags;     // with VEFF_RENDER
    HWND hostWindow;
    HMODULE module; // with VEFF_SETUP: the plug-in's own
    char* programFolder;
    BITMAPINFOHEADER* format; // of the frames; with VEFF_SETUP an empty one
    int32_t sizeA;            // bytes of source A
    int32_t sizeB;
    uint8_t reserved2[392];
};
static_assert(!is32Bit || sizeof(EffectCallRecord) == 876);
static_assert(!is32Bit || offsetof(EffectCallRecord, sourceB) == 20);
static_assert(!is32Bit || offsetof(EffectCallRecord, destination) == 416);
static_assert(!is32Bit || offsetof(EffectCallRecord, fixedValue) == 452);
static_assert(!is32Bit || offsetof(EffectCallRecord, format) == 472);
static_assert(!is32Bit || offsetof(EffectCallRecord, reserved2) == 484);

// EffectFormatQuery::answer
enum : uint32_t { VEFF_FORMAT_ACCEPTED = 0x01 };

// A plug-in that accepts no format gets 32-bit pixels.
struct EffectFormatQuery {
    int32_t version; // 2
    uint32_t answer; // out
    const BITMAPINFOHEADER* format;
};
static_assert(!is32Bit || sizeof(EffectFormatQuery) == 12);

// The params with which the editor opens blknwhte.tra for a BMP picture used as a wipe.
struct WipeParamBlock {
    uint8_t marker[2]; // 1, 0
    char picturePath[302];
};
static_assert(sizeof(WipeParamBlock) == 304);

// The params with which the editor opens the bridge transition for a TransJammer (*.er) file.
struct BridgeParamBlock {
    char path[304];
};
