// PARDDR.dll, the library of a PAR or PVR disk-recorder card, as far as the ANI plug-in uses it.
//
// The card has up to eight drives. A drive holds projects, a project holds animations and stills.
// Calls that name no drive work on the current one. A call that fails leaves a text for
// DdrGetLastError; for those without a result that text is the only sign.
#pragma once

#include "mavek/export.h"

#include <cstddef>
#include <cstdint>

inline constexpr int cardDriveCount = 8;
inline constexpr int cardSizeLevels = 8;
inline constexpr int maxCardProjects = 320;
inline constexpr int maxCardFiles = 2048;
inline constexpr size_t cardNameBytes = 32;

enum CardType : int32_t { CARD_PAR = 0, CARD_PVR = 1 };

// A size at which the card exports pictures. Level 0 is the largest.
struct SizeLevel {
    uint32_t frameBytes; // at 24 bits
    uint16_t width;
    uint16_t height;
};

struct ParInfo {
    uint8_t reserved00[0x84];
    SizeLevel levels[cardSizeLevels];
    uint8_t pal; // otherwise NTSC
    uint8_t reservedC5[107];
};
static_assert(sizeof(ParInfo) == 304 && offsetof(ParInfo, pal) == 0xC4);

// A byte whose purpose we do not know is named for its offset.
struct ParConfig {
    uint8_t reserved00[4];
    int16_t blockLimit[cardDriveCount];
    uint8_t reserved14[9];
    uint8_t qFactor;
    uint8_t cardOutput; // pictures go to the video output (1) or are exported to the host (0)
    uint8_t flag1F;
    uint8_t flag20;
    uint8_t fieldMode; // of playback: 0 for frames, or the field 1 or 2
    uint8_t fieldIndex;
    uint8_t flag23;
    uint8_t flag24;
    uint8_t film;
    uint8_t mono;
    uint8_t cavMode;
    uint8_t genlockMode;
    uint8_t chromaFilter;
    uint8_t setup;
    uint8_t pal[2];
    uint8_t flag2D;
    uint8_t reserved2E[7];
    uint8_t source;
    uint8_t reserved36[2];
    uint8_t srcField; // of recording, as fieldMode
    uint8_t flag39;
    uint8_t reserved3A[2];
    uint8_t recordsField;
    uint8_t dynaQCopy;
    uint8_t reserved3E[2];
    uint8_t dynaQ;
    uint8_t reserved41[7];
};
static_assert(sizeof(ParConfig) == 72 && offsetof(ParConfig, qFactor) == 0x1D);
static_assert(offsetof(ParConfig, flag2D) == 0x2D && offsetof(ParConfig, source) == 0x35);
static_assert(offsetof(ParConfig, recordsField) == 0x3C && offsetof(ParConfig, dynaQ) == 0x40);

struct ParDriveInfo {
    int32_t present;
    uint8_t reserved[44];
    char name[132];
};
static_assert(sizeof(ParDriveInfo) == 180 && offsetof(ParDriveInfo, name) == 48);

struct ParProjectEntry {
    char name[cardNameBytes];
    int32_t fileCount;
    uint8_t reserved[28];
};
static_assert(sizeof(ParProjectEntry) == 64);

enum CardFileKind : int32_t { CARD_STILL = 1, CARD_ANIMATION = 2 };

struct ParFileEntry {
    char name[cardNameBytes]; // with its extension
    int32_t kind;
    uint8_t reserved24[16];
    int32_t frameCount;
    uint8_t reserved38[8];
};
static_assert(sizeof(ParFileEntry) == 64 && offsetof(ParFileEntry, frameCount) == 52);

struct PlayItem {
    int32_t drive;
    const char* projectName;
    const char* fileName;
    int32_t first;
    int32_t last; // inclusive
    uint8_t reserved = 0;
};
static_assert(!is32Bit || sizeof(PlayItem) == 24);

// The caller provides the room, the library the contents.
struct PlayObject {
    uint32_t words[5];
};

// An animation being made, or a single picture being stored.
struct AnimDesc {
    int32_t drive;
    const void* pixels;
    const void* pixelsAgain;
    uint32_t imageBytes;
    const char* projectName; // NULL for a temporary still
    const char* fileName;
    int32_t frameCount;
    int32_t width;
    int32_t height;
    int32_t components; // 3
    uint8_t reserved28[6];
    uint8_t importing[2];
    uint8_t yuv; // the pixels are the card's own 16-bit YUV; otherwise those of a 24-bit DIB
    uint8_t reserved31[191];
};
static_assert(!is32Bit || (sizeof(AnimDesc) == 240 && offsetof(AnimDesc, yuv) == 48));

// A result is non-zero for success unless it is described.
extern "C" {

int DdrInit(int32_t cardType);
void DdrExit();
// Answers with the length of the text.
int DdrGetLastError(char* text, int32_t size);
void DdrGetInfoData(ParInfo* info);
void DdrGetConfig(ParConfig* config);
void DdrSetConfig(const ParConfig* config);

// --- Drives, projects and files

// Answers with that drive when it can be reached.
int DdrChangeDrive(int32_t drive);
int DdrGetDriveInfo(ParDriveInfo* info, int32_t drive);
// Fills at most maxCardProjects entries, and answers with the number of projects.
int DdrLoadProjectList(ParProjectEntry* projects);
// Fills at most maxCardFiles entries.
void DdrLoadProject(ParFileEntry* files, const char* projectName);
// 1 for success.
int DdrDeleteFile(const char* projectName, const char* fileName);

// --- The current picture: it is shown on the video output or kept for export.

void DdrLoadStill(const char* projectName, const char* fileName);
void DdrSeekToFrame(PlayObject* object, int32_t frame, int32_t one);
void DdrExport(void* destination, int32_t one, int32_t oneAgain, int32_t level, int32_t zero1,
               int32_t zero2, int32_t zero3);
void DdrExportYUV(void* destination, uint32_t bytes, int32_t level);

// --- Making an animation

int DdrAllocAnim(AnimDesc* animation);
int DdrImport(AnimDesc* picture);
// Copies stored frames of a file on the current drive.
int DdrAppend(AnimDesc* animation, const char* projectName, const char* fileName, int32_t first,
              int32_t last);
// -1 for failure.
int DdrCompleteAnim(AnimDesc* animation);
void DdrReleaseAlloc(AnimDesc* animation);

// --- Playing and recording

int DdrBuildPlayObj(PlayObject* object, const PlayItem* items, int32_t count);
void DdrFreePlayObj(PlayObject* object);
int DdrPrepPlay(PlayObject* object, int32_t zero, int32_t first, int32_t last);
int DdrPrepRecord(AnimDesc* animation);
void DdrWaitNextFrame();
void DdrPlay();
int DdrRecord();
void DdrStop();
// The frame now shown.
int DdrGetPlayCounter(PlayObject* object);
// The frame now recorded; negative once all have been taken.
int DdrGetRecordCounter(AnimDesc* animation);

} // extern "C"
