// The span loop of a park's usual faces, eight pixels at a time: a 5-6-5
// texture read bilinearly, depth tested on Z with "less or equal", no fog,
// colour and alpha both other x local, and either no blending or blending by
// the source alpha. Nearly every pixel of a game frame on the card comes
// here. Each pixel gets exactly what glidepixelof gives it: the iterated
// values are stepped one pixel after another in the same order (four lanes
// of one add are four of the same adds), every float operation is the one
// that function does, and the integer steps are the same sums, done on
// sixteen bits where they cannot pass 65535.
#include "platform/glide/glidepixel.h"

#if defined(__SSE2__)

#include <emmintrin.h>

int glidevectorfits(const GLIDEPIPESTRUCT &p)
{
    if (!glideusualpipe(p) || p.depth == nullptr || !p.textured || p.source.format != GLIDETEX_RGB565 ||
        p.filter != GLIDEFILTER_BILINEAR)
        return 0;
    const GLIDELEVELSTRUCT &l = p.source.level[p.level];
    if (l.width <= 0 || l.height <= 0 || (l.width & (l.width - 1)) != 0 || (l.height & (l.height - 1)) != 0)
        return 0;
    // Blend factors whose sum stays at most 255 keep the sums below 65536.
    return !p.blend || (p.rgbsource == GLIDEBLEND_SRCALPHA && p.rgbdestination == GLIDEBLEND_ONEMINUSSRCALPHA);
}

namespace {

enum { LANES = 8 };

// Where the mask is all ones, yes; elsewhere no (lanes of any width).
inline __m128i select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// v > 0 ? (v < top ? (int)v : top) : 0, with not-a-number giving 0: how
// glideclamp8 and the depth take an iterated value.
inline __m128i clampfloat(__m128 v, float top)
{
    __m128i whole = _mm_cvttps_epi32(v);
    __m128i below = _mm_castps_si128(_mm_cmplt_ps(v, _mm_set1_ps(top)));
    __m128i above0 = _mm_castps_si128(_mm_cmpgt_ps(v, _mm_setzero_ps()));
    return _mm_and_si128(above0, select(below, whole, _mm_set1_epi32((int)top)));
}

// Eight 16-bit words from two halves of four 32-bit values, each of which
// fits a signed word.
inline __m128i pack(__m128i lo, __m128i hi)
{
    return _mm_packs_epi32(lo, hi);
}

// x / 255 rounded down, for x up to 65534.
inline __m128i div255(__m128i x)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// (other x local + 127) / 255, the combine units' product.
inline __m128i shade(__m128i other, __m128i local)
{
    return div255(_mm_add_epi16(_mm_mullo_epi16(other, local), _mm_set1_epi16(127)));
}

// a + (b - a) x weight / 256 as glidelerp takes it: (a x (256 - weight) +
// b x weight) / 256, at most 255 x 256.
inline __m128i lerp(__m128i a, __m128i b, __m128i weight, __m128i rest)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, weight)), 8);
}

struct CHANNELS {
    __m128i r, g, b;
};

// Eight 5-6-5 words as eight-bit channels, each widened by repeating its
// top bits.
inline CHANNELS expand565(__m128i w)
{
    __m128i r = _mm_srli_epi16(w, 11), g = _mm_and_si128(_mm_srli_epi16(w, 5), _mm_set1_epi16(63));
    __m128i b = _mm_and_si128(w, _mm_set1_epi16(31));
    return CHANNELS{_mm_or_si128(_mm_slli_epi16(r, 3), _mm_srli_epi16(r, 2)),
                    _mm_or_si128(_mm_slli_epi16(g, 2), _mm_srli_epi16(g, 4)),
                    _mm_or_si128(_mm_slli_epi16(b, 3), _mm_srli_epi16(b, 2))};
}

// A texel index along one axis, wrapped or clamped (glidetexwrap).
inline __m128i wrap(__m128i i, int side, int clamp)
{
    if (!clamp)
        return _mm_and_si128(i, _mm_set1_epi32(side - 1));
    __m128i low = _mm_cmplt_epi32(i, _mm_setzero_si128());
    i = _mm_andnot_si128(low, i);
    __m128i high = _mm_cmpgt_epi32(i, _mm_set1_epi32(side - 1));
    return select(high, _mm_set1_epi32(side - 1), i);
}

// glidefloor of four values below 2^30 in size.
inline __m128i floor4(__m128 v)
{
    __m128i whole = _mm_cvttps_epi32(v);
    return _mm_add_epi32(whole, _mm_castps_si128(_mm_cmplt_ps(v, _mm_cvtepi32_ps(whole))));
}

// The values iterated to eight pixels, each as two halves of four lanes.
struct LANESTRUCT {
    __m128 r[2], g[2], b[2], a[2], ooz[2], oow[2], sow[2], tow[2];
};

// The values at the next eight pixels, stepped one pixel after another from
// colour (r, g, b, a) and rest (ooz, oow, sow, tow), which move past them.
// Without SHADED the colour's steps are all zero and it is left alone.
template <bool SHADED>
__attribute__((always_inline)) inline void stepeight(__m128 &colour, __m128 &rest, __m128 colourstep,
                                                     __m128 reststep, LANESTRUCT *in)
{
    __m128 c[LANES], d[LANES];
    for (int j = 0; j < LANES; j++) {
        c[j] = colour;
        d[j] = rest;
        if (SHADED)
            colour = _mm_add_ps(colour, colourstep);
        rest = _mm_add_ps(rest, reststep);
    }
    // Rows of one pixel's values to rows of one value's pixels.
    for (int h = 0; h < 2; h++) {
        _MM_TRANSPOSE4_PS(d[4 * h], d[4 * h + 1], d[4 * h + 2], d[4 * h + 3]);
        if (SHADED) {
            _MM_TRANSPOSE4_PS(c[4 * h], c[4 * h + 1], c[4 * h + 2], c[4 * h + 3]);
            in->r[h] = c[4 * h];
            in->g[h] = c[4 * h + 1];
            in->b[h] = c[4 * h + 2];
            in->a[h] = c[4 * h + 3];
        }
        in->ooz[h] = d[4 * h];
        in->oow[h] = d[4 * h + 1];
        in->sow[h] = d[4 * h + 2];
        in->tow[h] = d[4 * h + 3];
    }
}

// The texture's weights and the four texels around each of four pixels'
// sample points (glidesampleof's bilinear branch), as indices.
struct TAPSTRUCT {
    __m128i wu, wv;
    __m128i adjacent; // all ones where the right texels follow the left ones in memory
    alignas(16) int32_t aa[4], ab[4], ba[4], bb[4];
};

__attribute__((always_inline)) inline TAPSTRUCT taps(const GLIDEPIPESTRUCT &p, const GLIDELEVELSTRUCT &l,
                                                     int rowshift, __m128 oow, __m128 sow, __m128 tow)
{
    __m128 w = _mm_div_ps(_mm_set1_ps(1.0f), oow);
    __m128 u = _mm_mul_ps(_mm_mul_ps(sow, w), _mm_set1_ps((float)l.width));
    __m128 v = _mm_mul_ps(_mm_mul_ps(tow, w), _mm_set1_ps((float)l.height));
    // Coordinates no texture reaches (and not-a-number) read texel 0.
    __m128 near = _mm_set1_ps(1.0e9f), far = _mm_set1_ps(-1.0e9f);
    u = _mm_and_ps(u, _mm_and_ps(_mm_cmpgt_ps(u, far), _mm_cmplt_ps(u, near)));
    v = _mm_and_ps(v, _mm_and_ps(_mm_cmpgt_ps(v, far), _mm_cmplt_ps(v, near)));
    __m128i fu = floor4(_mm_sub_ps(u, _mm_set1_ps(128.0f))), fv = floor4(_mm_sub_ps(v, _mm_set1_ps(128.0f)));
    TAPSTRUCT t;
    t.wu = _mm_and_si128(fu, _mm_set1_epi32(255));
    t.wv = _mm_and_si128(fv, _mm_set1_epi32(255));
    __m128i su = _mm_srai_epi32(fu, 8), sv = _mm_srai_epi32(fv, 8), one = _mm_set1_epi32(1);
    __m128i xa = wrap(su, l.width, p.sclamp), xb = wrap(_mm_add_epi32(su, one), l.width, p.sclamp);
    __m128i ya = wrap(sv, l.height, p.tclamp), yb = wrap(_mm_add_epi32(sv, one), l.height, p.tclamp);
    __m128i count = _mm_cvtsi32_si128(rowshift);
    __m128i rowa = _mm_sll_epi32(ya, count), rowb = _mm_sll_epi32(yb, count);
    t.adjacent = _mm_cmpeq_epi32(xb, _mm_add_epi32(xa, one));
    _mm_store_si128((__m128i *)t.aa, _mm_add_epi32(rowa, xa));
    _mm_store_si128((__m128i *)t.ab, _mm_add_epi32(rowa, xb));
    _mm_store_si128((__m128i *)t.ba, _mm_add_epi32(rowb, xa));
    _mm_store_si128((__m128i *)t.bb, _mm_add_epi32(rowb, xb));
    return t;
}

// The first count of eight words in the buffer, and back: the words past
// the span are neither read nor written.
inline __m128i load(const uint16_t *words, int count)
{
    if (count == LANES)
        return _mm_loadu_si128((const __m128i *)words);
    alignas(16) uint16_t part[LANES] = {};
    memcpy(part, words, (size_t)count * 2);
    return _mm_load_si128((const __m128i *)part);
}

inline void store(uint16_t *words, int count, __m128i value)
{
    if (count == LANES) {
        _mm_storeu_si128((__m128i *)words, value);
        return;
    }
    alignas(16) uint16_t part[LANES];
    _mm_store_si128((__m128i *)part, value);
    memcpy(words, part, (size_t)count * 2);
}

inline int texel(const uint8_t *t, int32_t i)
{
    uint16_t w;
    memcpy(&w, t + 2 * i, sizeof w); // little-endian, as the card's memory
    return w;
}

inline int32_t texelpair(const uint8_t *t, int32_t i)
{
    int32_t w;
    memcpy(&w, t + 2 * i, sizeof w);
    return w;
}

// The texels at four indices and the four after them, and four more and
// the four after those: the left ones in left, the right ones in right.
inline void gatherpairs(const uint8_t *t, const int32_t *first, const int32_t *second, __m128i *left, __m128i *right)
{
    __m128i low = _mm_setr_epi32(texelpair(t, first[0]), texelpair(t, first[1]), texelpair(t, first[2]),
                                 texelpair(t, first[3]));
    __m128i high = _mm_setr_epi32(texelpair(t, second[0]), texelpair(t, second[1]), texelpair(t, second[2]),
                                  texelpair(t, second[3]));
    // Each half word sign-extended, so that the signed pack keeps it.
    *left = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16), _mm_srai_epi32(_mm_slli_epi32(high, 16), 16));
    *right = _mm_packs_epi32(_mm_srai_epi32(low, 16), _mm_srai_epi32(high, 16));
}

// The texels at four indices and four more, as eight words.
inline __m128i gather(const uint8_t *t, const int32_t *first, const int32_t *second)
{
    __m128i v = _mm_cvtsi32_si128(texel(t, first[0]));
    v = _mm_insert_epi16(v, texel(t, first[1]), 1);
    v = _mm_insert_epi16(v, texel(t, first[2]), 2);
    v = _mm_insert_epi16(v, texel(t, first[3]), 3);
    v = _mm_insert_epi16(v, texel(t, second[0]), 4);
    v = _mm_insert_epi16(v, texel(t, second[1]), 5);
    v = _mm_insert_epi16(v, texel(t, second[2]), 6);
    return _mm_insert_epi16(v, texel(t, second[3]), 7);
}

// The span's blocks of eight; without SHADED the iterated colour is the
// same at every pixel (its steps are zero, and adding zero changes nothing
// the colour's clamp can see).
template <bool SHADED>
__attribute__((always_inline)) inline void spanblocks(const GLIDEPIPESTRUCT &p, const GLIDEITERSTRUCT &it,
                                                      const GLIDEITERSTRUCT &step, uint16_t *colour, uint16_t *depth,
                                                      int64_t lo, int64_t hi)
{
    const GLIDELEVELSTRUCT &l = p.source.level[p.level];
    const uint8_t *texels = p.texels + l.offset;
    const int rowshift = __builtin_ctz((unsigned)l.width);

    // What stays the same across the span.
    const __m128i constr = _mm_set1_epi16((int16_t)(p.constant >> 16 & 255));
    const __m128i constg = _mm_set1_epi16((int16_t)(p.constant >> 8 & 255));
    const __m128i constb = _mm_set1_epi16((int16_t)(p.constant & 255));
    const __m128i consta = _mm_set1_epi16((int16_t)(p.constant >> 24));
    const __m128i opaque = _mm_set1_epi16(255);
    const bool keyed = p.chromakey && p.chromavalue <= 0xFFFFFF;
    const __m128i keyr = _mm_set1_epi16((int16_t)(p.chromavalue >> 16 & 255));
    const __m128i keyg = _mm_set1_epi16((int16_t)(p.chromavalue >> 8 & 255));
    const __m128i keyb = _mm_set1_epi16((int16_t)(p.chromavalue & 255));
    // The alpha test's reference, brought within -1 .. 256: the alpha is
    // 0 .. 255, so every comparison keeps its answer.
    const int reference = p.alpharef < -1 ? -1 : p.alpharef > 256 ? 256 : p.alpharef;
    const __m128i alpharef = _mm_set1_epi16((int16_t)reference);
    const int function = p.alphafunction >= GLIDECMP_NEVER && p.alphafunction <= GLIDECMP_ALWAYS
                             ? p.alphafunction
                             : (int)GLIDECMP_ALWAYS;
    const __m128i sign = _mm_set1_epi16((int16_t)0x8000);
    const __m128i bias = _mm_set1_epi32(p.depthbias);
    const __m128i lanenumber = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const __m128i flatr = _mm_set1_epi16((int16_t)glideclamp8(it.r));
    const __m128i flatg = _mm_set1_epi16((int16_t)glideclamp8(it.g));
    const __m128i flatb = _mm_set1_epi16((int16_t)glideclamp8(it.b));
    const __m128i flata = _mm_set1_epi16((int16_t)glideclamp8(it.a));

    __m128 colourat = _mm_setr_ps(it.r, it.g, it.b, it.a), restat = _mm_setr_ps(it.ooz, it.oow, it.sow, it.tow);
    const __m128 colourstep = _mm_setr_ps(step.r, step.g, step.b, step.a);
    const __m128 reststep = _mm_setr_ps(step.ooz, step.oow, step.sow, step.tow);
    LANESTRUCT in;
    for (int64_t column = lo; column <= hi; column += LANES) {
        const int count = hi - column + 1 < LANES ? (int)(hi - column + 1) : (int)LANES;
        stepeight<SHADED>(colourat, restat, colourstep, reststep, &in);
        uint16_t *colours = colour + column, *depths = depth + column;
        __m128i zstored = load(depths, count);

        // The depth test.
        __m128i z0 = _mm_add_epi32(clampfloat(in.ooz[0], 65535.0f), bias);
        __m128i z1 = _mm_add_epi32(clampfloat(in.ooz[1], 65535.0f), bias);
        if (p.depthbias != 0) {
            __m128i top = _mm_set1_epi32(65535);
            z0 = _mm_andnot_si128(_mm_cmplt_epi32(z0, _mm_setzero_si128()), z0);
            z1 = _mm_andnot_si128(_mm_cmplt_epi32(z1, _mm_setzero_si128()), z1);
            z0 = select(_mm_cmpgt_epi32(z0, top), top, z0);
            z1 = select(_mm_cmpgt_epi32(z1, top), top, z1);
        }
        // Depths as signed words less 32768, so that a signed compare orders them.
        __m128i z = pack(_mm_sub_epi32(z0, _mm_set1_epi32(32768)), _mm_sub_epi32(z1, _mm_set1_epi32(32768)));
        __m128i pass = _mm_andnot_si128(_mm_cmpgt_epi16(z, _mm_xor_si128(zstored, sign)),
                                        _mm_cmplt_epi16(lanenumber, _mm_set1_epi16((int16_t)count)));
        if (_mm_movemask_epi8(pass) == 0)
            continue;

        // The texture.
        TAPSTRUCT first = taps(p, l, rowshift, in.oow[0], in.sow[0], in.tow[0]);
        TAPSTRUCT second = taps(p, l, rowshift, in.oow[1], in.sow[1], in.tow[1]);
        __m128i wu = pack(first.wu, second.wu), wv = pack(first.wv, second.wv);
        __m128i restu = _mm_sub_epi16(_mm_set1_epi16(256), wu), restv = _mm_sub_epi16(_mm_set1_epi16(256), wv);
        __m128i wordaa, wordab, wordba, wordbb;
        if (_mm_movemask_epi8(_mm_and_si128(first.adjacent, second.adjacent)) == 0xFFFF) {
            // Away from the texture's right edge each row's two texels are
            // one read.
            gatherpairs(texels, first.aa, second.aa, &wordaa, &wordab);
            gatherpairs(texels, first.ba, second.ba, &wordba, &wordbb);
        } else {
            wordaa = gather(texels, first.aa, second.aa);
            wordab = gather(texels, first.ab, second.ab);
            wordba = gather(texels, first.ba, second.ba);
            wordbb = gather(texels, first.bb, second.bb);
        }
        CHANNELS ta = expand565(wordaa), tb = expand565(wordab), tc = expand565(wordba), td = expand565(wordbb);
        CHANNELS tex;
        tex.r = lerp(lerp(ta.r, tb.r, wu, restu), lerp(tc.r, td.r, wu, restu), wv, restv);
        tex.g = lerp(lerp(ta.g, tb.g, wu, restu), lerp(tc.g, td.g, wu, restu), wv, restv);
        tex.b = lerp(lerp(ta.b, tb.b, wu, restu), lerp(tc.b, td.b, wu, restu), wv, restv);

        // The iterated colour.
        __m128i ir = flatr, ig = flatg, ib = flatb, ia = flata;
        if (SHADED) {
            ir = pack(clampfloat(in.r[0], 255.0f), clampfloat(in.r[1], 255.0f));
            ig = pack(clampfloat(in.g[0], 255.0f), clampfloat(in.g[1], 255.0f));
            ib = pack(clampfloat(in.b[0], 255.0f), clampfloat(in.b[1], 255.0f));
            ia = pack(clampfloat(in.a[0], 255.0f), clampfloat(in.a[1], 255.0f));
        }

        // The combine units' inputs.
        bool localconstant = p.colourlocal == GLIDELOCAL_CONSTANT;
        CHANNELS local = localconstant ? CHANNELS{constr, constg, constb} : CHANNELS{ir, ig, ib};
        CHANNELS other = p.colourother == GLIDEOTHER_TEXTURE    ? tex
                         : p.colourother == GLIDEOTHER_ITERATED ? CHANNELS{ir, ig, ib}
                                                                : CHANNELS{constr, constg, constb};
        __m128i alocal = p.alphalocal == GLIDELOCAL_CONSTANT ? consta : ia;
        __m128i aother = p.alphaother == GLIDEOTHER_TEXTURE    ? opaque
                         : p.alphaother == GLIDEOTHER_ITERATED ? ia
                                                               : consta;
        if (keyed) {
            __m128i key = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi16(other.r, keyr), _mm_cmpeq_epi16(other.g, keyg)),
                                        _mm_cmpeq_epi16(other.b, keyb));
            pass = _mm_andnot_si128(key, pass);
        }
        __m128i r = shade(other.r, local.r), g = shade(other.g, local.g), b = shade(other.b, local.b);
        __m128i a = shade(aother, alocal);

        // The alpha test: less, equal and greater are the function's bits.
        if (function != GLIDECMP_ALWAYS) {
            __m128i test = _mm_setzero_si128();
            if (function & GLIDECMP_LESS)
                test = _mm_or_si128(test, _mm_cmplt_epi16(a, alpharef));
            if (function & GLIDECMP_EQUAL)
                test = _mm_or_si128(test, _mm_cmpeq_epi16(a, alpharef));
            if (function & GLIDECMP_GREATER)
                test = _mm_or_si128(test, _mm_cmpgt_epi16(a, alpharef));
            pass = _mm_and_si128(pass, test);
        }
        if (_mm_movemask_epi8(pass) == 0)
            continue;

        __m128i before = load(colours, count);
        if (p.blend) {
            // Source alpha over one less source alpha.
            CHANNELS d = expand565(before);
            __m128i rest = _mm_sub_epi16(opaque, a), half = _mm_set1_epi16(127);
            r = div255(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(r, a), _mm_mullo_epi16(d.r, rest)), half));
            g = div255(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(g, a), _mm_mullo_epi16(d.g, rest)), half));
            b = div255(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(b, a), _mm_mullo_epi16(d.b, rest)), half));
        }
        __m128i written = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(r, 3), 11),
                                                     _mm_slli_epi16(_mm_srli_epi16(g, 2), 5)),
                                       _mm_srli_epi16(b, 3));
        store(colours, count, select(pass, written, before));
        if (p.depthwrite)
            store(depths, count, select(pass, _mm_xor_si128(z, sign), zstored));
    }
}

// The span loop built twice: for any x86-64 processor, and for one with
// avx2, whose three-operand instructions save most of the register copies.
// The same operations either way, so the same pixels.
__attribute__((target("avx2"))) void spanavx2(const GLIDEPIPESTRUCT &p, const GLIDEITERSTRUCT &it,
                                              const GLIDEITERSTRUCT &step, uint16_t *colour, uint16_t *depth,
                                              int64_t lo, int64_t hi)
{
    if (step.r == 0.0f && step.g == 0.0f && step.b == 0.0f && step.a == 0.0f)
        spanblocks<false>(p, it, step, colour, depth, lo, hi);
    else
        spanblocks<true>(p, it, step, colour, depth, lo, hi);
}

} // namespace

void glidevectorspanplain(const GLIDEPIPESTRUCT &p, GLIDEITERSTRUCT it, const GLIDEITERSTRUCT &step,
                          uint16_t *colour, uint16_t *depth, int64_t lo, int64_t hi)
{
    if (step.r == 0.0f && step.g == 0.0f && step.b == 0.0f && step.a == 0.0f)
        spanblocks<false>(p, it, step, colour, depth, lo, hi);
    else
        spanblocks<true>(p, it, step, colour, depth, lo, hi);
}

void glidevectorspan(const GLIDEPIPESTRUCT &p, GLIDEITERSTRUCT it, const GLIDEITERSTRUCT &step, uint16_t *colour,
                     uint16_t *depth, int64_t lo, int64_t hi)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        spanavx2(p, it, step, colour, depth, lo, hi);
    else
        glidevectorspanplain(p, it, step, colour, depth, lo, hi);
}

#else

int glidevectorfits(const GLIDEPIPESTRUCT &)
{
    return 0;
}

void glidevectorspan(const GLIDEPIPESTRUCT &, GLIDEITERSTRUCT, const GLIDEITERSTRUCT &, uint16_t *, uint16_t *,
                     int64_t, int64_t)
{
}

void glidevectorspanplain(const GLIDEPIPESTRUCT &, GLIDEITERSTRUCT, const GLIDEITERSTRUCT &, uint16_t *, uint16_t *,
                          int64_t, int64_t)
{
}

#endif
