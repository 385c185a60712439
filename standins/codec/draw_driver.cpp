/*
 * Answers the draw messages of Video for Windows for one stream. Drive makes a DrawHandler from
 * the codec's code when the driver is opened, and passes the later messages to Answer.
 * ICM_DRAW_BEGIN checks the format and makes a Projector, which then takes the frames, the clock
 * and the start and stop. ICM_DRAW_END removes it, and without one those messages are unsupported.
 */
#include "drivers.h"
#include "instance.h"
#include "projector.h"

#include "common/geometry.h"

#include <algorithm>

namespace {

struct DrawHandler {
    uint32_t code;
    std::optional<Projector> projector; // between begin and end

    bool Decodes() const { return !SameCodec(code, uncompressedCodec); }
};

// A copy of a header and of what belongs behind it.
CodecFormat FormatAt(const BITMAPINFOHEADER* header) {
    CodecFormat format{};
    // The sum is made in 64 bits so that a huge biClrUsed cannot wrap around; the copy is then cut
    // to the size of CodecFormat, and what is not filled stays zero.
    const uint64_t size = header->biSize + uint64_t(header->biClrUsed) * sizeof(RGBQUAD);
    std::memcpy(static_cast<void*>(&format), header,
                size_t(std::min<uint64_t>(size, sizeof format)));
    return format;
}

bool CanShow(const DrawHandler& handler, const CodecFormat& stored) {
    // The decoder is started only to see whether it can be, and is dropped at once.
    return handler.Decodes() ? StartDecoder(handler.code, stored) != nullptr
                             : UncompressedFormat(stored).has_value();
}

LRESULT Begin(DrawHandler& handler, const ICDRAWBEGIN& job) {
    const CodecFormat stored = FormatAt(job.lpbi);
    auto decoder = handler.Decodes() ? StartDecoder(handler.code, stored) : nullptr;
    const auto plain = UncompressedFormat(stored);
    if (handler.Decodes() ? !decoder : !plain)
        return ICERR_BADFORMAT;
    // The two make the frame rate, 30000 / 1001 being 29.97 a second, so a zero scale must not
    // reach the division.
    if (job.dwRate == 0 || job.dwScale == 0)
        return ICERR_BADPARAM;
    // A query ends with the checks and leaves a projector already at work alone.
    if (!(job.dwFlags & ICDRAW_QUERY))
        handler.projector.emplace(plain.value_or(VideoFormat{}), std::move(decoder),
                                  Screen{job.hdc, RectAt(job.xDst, job.yDst, job.dxDst, job.dyDst)},
                                  double(job.dwRate) / job.dwScale);
    return ICERR_OK;
}

LRESULT Project(Projector& projector, UINT message, LPARAM argument) {
    switch (message) {
    case ICM_DRAW: {
        const ICDRAW& frame = *As<ICDRAW>(argument);
        projector.Add({static_cast<const uint8_t*>(frame.lpData), frame.cbData}, frame.dwFlags);
        return ICERR_OK;
    }
    case ICM_DRAW_START: projector.Start(); return ICERR_OK;
    case ICM_DRAW_STOP: projector.Stop(); return ICERR_OK;
    // Here the argument points to where the time goes, while for ICM_DRAW_SETTIME it is the time
    // itself.
    case ICM_DRAW_GETTIME: *As<LONG>(argument) = projector.Time(); return ICERR_OK;
    case ICM_DRAW_SETTIME: projector.KeepTo(int32_t(argument)); return ICERR_OK;
    default: return ICERR_UNSUPPORTED;
    }
}

LRESULT Answer(DrawHandler& handler, UINT message, LPARAM first, LPARAM) {
    switch (message) {
    case ICM_DRAW_QUERY:
        return CanShow(handler, FormatAt(As<BITMAPINFOHEADER>(first))) ? ICERR_OK : ICERR_BADFORMAT;
    case ICM_DRAW_BEGIN: return Begin(handler, *As<ICDRAWBEGIN>(first));
    case ICM_DRAW_END: handler.projector.reset(); return ICERR_OK;
    default:
        return handler.projector ? Project(*handler.projector, message, first) : ICERR_UNSUPPORTED;
    }
}

} // namespace

LRESULT CALLBACK DrawDriverProc(DWORD_PTR id, HDRVR, UINT message, LPARAM first, LPARAM second) {
    return Drive(id, message, first, second, Answer);
}
