/*
 * Acts as a Video for Windows driver for as long as a TestCodec object lives. The system calls
 * DriverProc, which watches for overlapping calls and passes each message to Answer. Answer
 * follows the switches of the installed object and writes into it what was asked. The driver
 * function reaches that object through a global pointer, so only one may exist at a time.
 */
#include "test_codec.h"

#include <algorithm>

namespace {

TestCodec* installed = nullptr;

// A message carries the address of its record as a plain number. Nothing checks the type, so each
// case must name the record that belongs to its message.
template <class Record>
Record& At(LPARAM argument) {
    return *reinterpret_cast<Record*>(argument);
}

LRESULT Compress(const ICCOMPRESS& job) {
    // The budget is only noted; the copy below takes the full size of the input whatever it says.
    installed->frameBudget = job.dwFrameSize;
    job.lpbiOutput->biSizeImage = job.lpbiInput->biSizeImage;
    std::memcpy(job.lpOutput, job.lpInput, job.lpbiInput->biSizeImage);
    return ICERR_OK;
}

// The clips are of one colour, so scaling is repeating the first pixel.
LRESULT Decompress(const ICDECOMPRESS& job) {
    ++installed->chunksDecoded;
    // The count is in pixels of four bytes: an output of 64 by 48 has 12288 bytes and takes 3072
    // of them.
    std::fill_n(static_cast<uint32_t*>(job.lpOutput), job.lpbiOutput->biSizeImage / 4,
                *static_cast<const uint32_t*>(job.lpInput));
    return ICERR_OK;
}

LRESULT Answer(UINT message, LPARAM first, LPARAM second) {
    switch (message) {
    case ICM_GETINFO:
        At<ICINFO>(first) = {.dwSize = sizeof(ICINFO),
                             .dwFlags = VIDCF_CRUNCH | VIDCF_TEMPORAL,
                             .szDescription = L"Test codec"};
        return sizeof(ICINFO);
    case ICM_COMPRESS_GET_FORMAT:
        // Without a second address the caller only wants to know how large the format is.
        if (!second)
            return sizeof(BITMAPINFOHEADER);
        At<BITMAPINFOHEADER>(second) = At<BITMAPINFOHEADER>(first);
        At<BITMAPINFOHEADER>(second).biCompression = testCodec;
        return ICERR_OK;
    case ICM_COMPRESS_GET_SIZE: return At<BITMAPINFOHEADER>(first).biSizeImage;
    case ICM_COMPRESS_FRAMES_INFO:
        installed->dataRate = At<ICCOMPRESSFRAMES>(first).lDataRate;
        return ICERR_OK;
    case ICM_COMPRESS: return Compress(At<ICCOMPRESS>(first));
    case ICM_DECOMPRESS_QUERY: return installed->decodes ? ICERR_OK : ICERR_BADFORMAT;
    case ICM_DECOMPRESS: return Decompress(At<ICDECOMPRESS>(first));
    case ICM_DRAW_QUERY:
        return installed->draws && At<BITMAPINFOHEADER>(first).biCompression == testCodec
                   ? ICERR_OK
                   : ICERR_BADFORMAT;
    case ICM_DRAW_BEGIN:
        installed->drawRate = At<ICDRAWBEGIN>(first).dwRate;
        installed->drawScale = At<ICDRAWBEGIN>(first).dwScale;
        return ICERR_OK;
    case ICM_DRAW:
        installed->drawn.push_back({static_cast<const RGBQUAD*>(At<ICDRAW>(first).lpData)->rgbRed,
                                    At<ICDRAW>(first).dwFlags});
        return ICERR_OK;
    case ICM_DRAW_GETTIME:
        if (!installed->shownFrame)
            return ICERR_UNSUPPORTED;
        At<LONG>(first) = *installed->shownFrame;
        return ICERR_OK;
    case ICM_COMPRESS_QUERY:
    case ICM_COMPRESS_BEGIN:
    case ICM_DECOMPRESS_BEGIN: return ICERR_OK;
    // Messages below DRV_USER are the general ones, such as loading and opening a driver, where
    // zero would mean refusal.
    default: return message < DRV_USER ? TRUE : ICERR_UNSUPPORTED;
    }
}

LRESULT CALLBACK DriverProc(DWORD_PTR, HDRVR, UINT message, LPARAM first, LPARAM second) {
    static std::atomic<int> callsUnderWay = 0;
    if (!installed)
        return message < DRV_USER ? TRUE : ICERR_UNSUPPORTED;
    // The old value is above 0 when another call has not yet returned. The sleep lies between
    // counting up and counting down, so a longer callMs makes an overlap easier to catch.
    if (callsUnderWay++ > 0)
        installed->overlapped = true;
    Sleep(installed->callMs);
    const LRESULT answer = Answer(message, first, second);
    --callsUnderWay;
    return answer;
}

} // namespace

TestCodec::TestCodec() {
    // Set before installing and cleared after removing, so messages sent during either still find
    // the object.
    installed = this;
    ICInstall(ICTYPE_VIDEO, testCodec, LPARAM(DriverProc), nullptr, ICINSTALL_FUNCTION);
}

TestCodec::~TestCodec() {
    ICRemove(ICTYPE_VIDEO, testCodec, 0);
    installed = nullptr;
}
