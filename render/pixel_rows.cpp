/*
 * Converts, packs, fades and blends single rows, with 32-bit pixels as the common form. UnpackRow
 * and SampleRow share WithPixelReader, which picks the reader for a depth once per row. FadeRow
 * and BlendRow share ChangeRow, which applies one piece of SSE2 arithmetic to four pixels or to
 * one. The vector loops stop where a full step no longer fits, and a plain loop finishes the row.
 */
#include "render/pixel_rows.h"

#include "common/bitmaps.h"

#include <emmintrin.h>

#include <cstring>

namespace {

// Copying by memcpy allows any address, which 24-bit pixels need, and breaks no aliasing rule.
template <class Value>
Value Load(const void* from) {
    Value value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

template <class Value>
void Store(void* to, Value value) {
    std::memcpy(to, &value, sizeof value);
}

__m128i LoadFour(const void* from) {
    return _mm_loadu_si128(static_cast<const __m128i_u*>(from));
}

void StoreFour(void* to, __m128i pixels) {
    _mm_storeu_si128(static_cast<__m128i_u*>(to), pixels);
}

void StoreLowHalf(void* to, __m128i value) {
    _mm_storel_epi64(static_cast<__m128i_u*>(to), value);
}

// RowBytes includes the padding: five 24-bit pixels take 16 bytes, so row 2 starts at byte 32.
const uint8_t* RowOf(const Picture& source, int32_t y) {
    return source.pixels + size_t(RowBytes(source.width, source.bitCount)) * y;
}

// Calls `use` with a function from a column to the row's 32-bit pixel there.
void WithPixelReader(const Picture& source, const uint8_t* row, auto use) {
    // For any other depth `use` is not called, and the caller's pixels stay as they were.
    switch (source.bitCount) {
    case 8:
        return use([row, colors = source.colors](size_t x) {
            // The fourth byte of an RGBQUAD is not alpha, so opaque alpha is put over it. The
            // table needs an entry for each index in the row.
            return Load<uint32_t>(colors + row[x]) | opaqueAlpha;
        });
    case 16:
        return use([row](size_t x) {
            const uint32_t v = Load<uint16_t>(row + 2 * x);
            // Moves each five bits to the top of their byte and leaves the low three 0, so the
            // brightest value, 31, becomes 248.
            return (v & 0x7C00) << 9 | (v & 0x03E0) << 6 | (v & 0x001F) << 3 | opaqueAlpha;
        });
    case 24:
        return use([row](size_t x) {
            // Two loads read exactly three bytes, so the last pixel of the last row does not read
            // past the picture.
            return Load<uint16_t>(row + 3 * x) | uint32_t(row[3 * x + 2]) << 16 | opaqueAlpha;
        });
    case 32: return use([row](size_t x) { return Load<uint32_t>(row + 4 * x); });
    }
}

// Answers with the number of pixels done: a load takes 16 bytes, so the last few are left.
int32_t UnpackMostOf24(const uint8_t* row, int32_t count, uint32_t* pixels) {
    const __m128i alpha = _mm_set1_epi32(int(opaqueAlpha));
    int32_t x = 0;
    // Four pixels use 12 bytes but the load takes 16, which reaches into the sixth pixel. With a
    // count of 10, the steps at 0 and 4 run and two pixels are left.
    for (; x + 6 <= count; x += 4) {
        const __m128i bytes = LoadFour(row + 3 * x);
        // Each shift brings another pixel to the bottom, and only the low two values of each
        // unpack are used. Their top bytes still hold a byte of the following pixel, which the
        // opaque alpha covers.
        const __m128i first = _mm_unpacklo_epi32(bytes, _mm_srli_si128(bytes, 3));
        const __m128i last = _mm_unpacklo_epi32(_mm_srli_si128(bytes, 6), _mm_srli_si128(bytes, 9));
        StoreFour(pixels + x, _mm_or_si128(_mm_unpacklo_epi64(first, last), alpha));
    }
    return x;
}

// Replaces the destination's pixels by `change` of them and the layer's.
void ChangeRow(uint32_t* destination, const uint32_t* layer, int32_t count, auto change) {
    // Destination and layer may be the same row, as in FadeRow. `change` must treat each pixel by
    // itself, since the rest of the row passes through it one at a time, with zeros beside it.
    int32_t x = 0;
    for (; x + 4 <= count; x += 4)
        StoreFour(destination + x, change(LoadFour(destination + x), LoadFour(layer + x)));
    for (; x < count; ++x)
        destination[x] = _mm_cvtsi128_si32(
            change(_mm_cvtsi32_si128(int(destination[x])), _mm_cvtsi32_si128(int(layer[x]))));
}

// From here on a value is two pixels, with 16 bits to a channel.

__m128i AlphaInEveryChannel(__m128i pair) {
    // Alpha is the last of a pixel's four channels, so it is word 3 in each half.
    constexpr int fourth = _MM_SHUFFLE(3, 3, 3, 3);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pair, fourth), fourth);
}

// ((to - from) x share + from x 256) >> 8. The sum fits 16 bits, though its terms wrap.
__m128i Mix(__m128i from, __m128i to, __m128i share) {
    // From 200 to 100 with share 128: -12800 + 51200 = 38400, and >> 8 gives 150. Share 0 returns
    // `from` exactly, but share 255 falls just short of `to`: from 0 to 255 gives 254.
    const __m128i step = _mm_mullo_epi16(_mm_sub_epi16(to, from), share);
    return _mm_srli_epi16(_mm_add_epi16(step, _mm_slli_epi16(from, 8)), 8);
}

template <bool hideBackground>
__m128i BlendPair(__m128i beneath, __m128i layer) {
    if constexpr (hideBackground) {
        // Moves the colours beneath towards the layer's by as much as they are transparent, and
        // keeps their alpha. Over a fully transparent black pixel, a layer colour of 200 with
        // alpha 128 then stays 200; without this it would darken to 100.
        const __m128i colors = _mm_set1_epi64x(0x0000FFFFFFFFFFFF);
        const __m128i tinted = Mix(layer, beneath, AlphaInEveryChannel(beneath));
        beneath = _mm_or_si128(_mm_and_si128(colors, tinted), _mm_andnot_si128(colors, beneath));
    }
    return Mix(beneath, layer, AlphaInEveryChannel(layer));
}

template <bool hideBackground>
void Blend(uint32_t* destination, const uint32_t* layer, int32_t count) {
    ChangeRow(destination, layer, count, [](__m128i beneath, __m128i over) {
        const __m128i zero = _mm_setzero_si128();
        // Widening with zeros gives Mix its 16 bits to a channel. Its results are at most 255, so
        // packing back clips nothing.
        return _mm_packus_epi16(BlendPair<hideBackground>(_mm_unpacklo_epi8(beneath, zero),
                                                          _mm_unpacklo_epi8(over, zero)),
                                BlendPair<hideBackground>(_mm_unpackhi_epi8(beneath, zero),
                                                          _mm_unpackhi_epi8(over, zero)));
    });
}

} // namespace

void UnpackRow(const Picture& source, int32_t y, uint32_t* pixels) {
    const uint8_t* row = RowOf(source, y);
    const int32_t count = source.width;
    // The reader below takes over at the first pixel that the fast path left, or at 0 for other
    // depths.
    const int32_t done = source.bitCount == 24 ? UnpackMostOf24(row, count, pixels) : 0;
    WithPixelReader(source, row, [=](auto pixelAt) {
        for (int32_t x = done; x < count; ++x)
            pixels[x] = pixelAt(x);
    });
}

// Columns may repeat or come in any order, but each must lie within the row. Writes one pixel for
// each.
void SampleRow(const Picture& source, int32_t y, std::span<const int32_t> columns,
               uint32_t* pixels) {
    WithPixelReader(source, RowOf(source, y), [=](auto pixelAt) mutable {
        for (const int32_t x : columns)
            *pixels++ = pixelAt(x);
    });
}

void PackRowTo24(const uint32_t* pixels, int32_t count, uint8_t* packed) {
    const __m128i firstColor = _mm_set1_epi64x(0x0000000000FFFFFF);
    const __m128i secondColor = _mm_set1_epi64x(0x0000FFFFFF000000);
    int32_t x = 0;
    // Each store spills two bytes, which the next pixel covers.
    for (; x + 5 <= count; x += 4) {
        // All four pixels are loaded before anything is stored. When packing in place, the stores
        // end before byte 3x + 14, and the next load starts at 4x + 16, so no unread pixel is
        // overwritten.
        const __m128i four = LoadFour(pixels + x);
        // In each half the second pixel moves down over the first one's alpha, which leaves six
        // packed bytes and two zero ones.
        const __m128i pairs = _mm_or_si128(_mm_and_si128(four, firstColor),
                                           _mm_and_si128(_mm_srli_epi64(four, 8), secondColor));
        StoreLowHalf(packed + 3 * x, pairs);
        StoreLowHalf(packed + 3 * x + 6, _mm_srli_si128(pairs, 8));
    }
    for (; x < count; ++x) {
        const uint32_t pixel = pixels[x];
        std::memcpy(packed + 3 * x, &pixel, 3);
    }
}

void PackRowTo16(const uint32_t* pixels, int32_t count, uint8_t* packed) {
    int32_t x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i four = LoadFour(pixels + x);
        const __m128i red = _mm_and_si128(_mm_srli_epi32(four, 9), _mm_set1_epi32(0x7C00));
        const __m128i green = _mm_and_si128(_mm_srli_epi32(four, 6), _mm_set1_epi32(0x03E0));
        const __m128i blue = _mm_and_si128(_mm_srli_epi32(four, 3), _mm_set1_epi32(0x001F));
        const __m128i colors = _mm_or_si128(_mm_or_si128(red, green), blue);
        // The pack clips at 0x7FFF as a signed value, which is just the largest a 15-bit colour
        // can be.
        StoreLowHalf(packed + 2 * x, _mm_packs_epi32(colors, colors));
    }
    for (; x < count; ++x)
        Store(packed + 2 * x, Color15(pixels[x]));
}

void FadeRow(uint32_t* pixels, int32_t count, uint16_t factor) {
    const __m128i alpha = _mm_set1_epi32(int(opaqueAlpha));
    const __m128i factors = _mm_set1_epi32(factor);
    ChangeRow(pixels, pixels, count, [=](__m128i four, __m128i) {
        // 255 * 255 still fits 16 bits, which is why the factor must stay below 256. Alpha 200
        // with factor 128 gives 25600, or 0x6400; the shift by 16 puts 0x64, which is 100, into
        // the alpha byte, and the mask drops the rest.
        const __m128i product = _mm_mullo_epi16(_mm_srli_epi32(four, 24), factors);
        return _mm_or_si128(_mm_and_si128(alpha, _mm_slli_epi32(product, 16)),
                            _mm_andnot_si128(alpha, four));
    });
}

void BlendRow(uint32_t* destination, const uint32_t* layer, int32_t count, bool hideBackground) {
    (hideBackground ? Blend<true> : Blend<false>)(destination, layer, count);
}
