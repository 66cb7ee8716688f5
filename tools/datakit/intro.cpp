// The kit's intro movies, written in the movie container: picture chunks
// with a 24-byte header around the kit's movie frames, interleaved with
// the audio streamer's chunks.
#include "tools/datakit/intro.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "lib/gfx/pixio.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/movie.h"
#include "tools/datakit/sndstream.h"

namespace {

// Digits 3 wide and 5 high, a row a byte, bit 2 the left column.
const uint8_t digits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

bool lit(const KITMOVIESTRUCT &m, int x, int y, int t)
{
    // The number, 12 pixels a cell, in the middle.
    const int cell = 12, left = m.width / 2 - 3 * cell / 2, top = m.height / 2 - 5 * cell / 2 - 8;
    int cx = (x - left) / cell, cy = (y - top) / cell;
    if (x >= left && y >= top && cx < 3 && cy < 5 && (digits[m.number % 10][cy] >> (2 - cx) & 1))
        return true;
    // The bar below it moves 4 pixels a picture.
    int bx = (t * 4) % m.width;
    return y >= m.height - 20 && y < m.height - 12 && x >= bx && x < bx + 16;
}

void put16(std::vector<uint8_t> &out, int value)
{
    out.push_back((uint8_t)value);
    out.push_back((uint8_t)(value >> 8));
}

} // namespace

std::vector<uint8_t> KIT_IntroPicture(const KITMOVIESTRUCT &m, int t)
{
    std::vector<uint8_t> out((size_t)m.width * m.height * 2);
    bool flash = t % m.persecond == 0;
    for (int y = 0; y < m.height; y++)
        for (int pair = 0; pair < m.width / 2; pair++) {
            int yy[2];
            for (int k = 0; k < 2; k++) {
                int x = 2 * pair + k;
                yy[k] = flash ? 120 : lit(m, x, y, t) ? 110 : 12 + (y * 24) / m.height;
            }
            int u = flash ? 64 : 74, v = flash ? 64 : 58; // a dark blue ground, white flashes
            st32(out.data() + ((size_t)y * m.width + 2 * pair) * 2,
                 (uint32_t)v | (uint32_t)u << 8 | (uint32_t)yy[1] << 16 | (uint32_t)yy[0] << 24);
        }
    return out;
}

std::vector<int16_t> KIT_IntroSound(const KITMOVIESTRUCT &m, int t)
{
    // Samples of period t: from t*P to (t+1)*P ms, P the period.
    auto at = [&](int64_t k) { return (int)(k * m.period * m.rate / 65536000); };
    int first = at(t), last = at(t + 1);
    std::vector<int16_t> x;
    for (int i = first; i < last; i++) {
        double s = (double)i / m.rate;
        double a = 1500.0 * std::sin(2.0 * M_PI * 110.0 * s);
        // The click: 5 ms of a loud 2 kHz burst at the start of each flash.
        int inflash = i - first;
        if (t % m.persecond == 0 && inflash < m.rate / 200)
            a += 20000.0 * std::sin(2.0 * M_PI * 2000.0 * inflash / m.rate) * (1.0 - inflash / (m.rate / 200.0));
        x.push_back((int16_t)std::lrint(std::clamp(a, -32767.0, 32767.0)));
    }
    return x;
}

std::vector<uint8_t> KIT_BuildMovie(const KITMOVIESTRUCT &m)
{
    enum { AHEAD = 8 };
    std::vector<uint8_t> out;
    KITSTREAMFORMAT f;
    f.rate = m.rate;
    f.chunkframes = (int)KIT_IntroSound(m, 0).size();
    KITCODERSTATE coder;
    auto sound = [&](int t) {
        if (!m.sound || t >= m.pictures)
            return;
        std::vector<int16_t> x = KIT_IntroSound(m, t);
        std::vector<uint8_t> payload;
        KIT_PutWord(payload, (uint32_t)x.size());
        std::vector<uint8_t> data = KIT_EncodeChunk(f, x.data(), (int)x.size(), &coder);
        payload.insert(payload.end(), data.begin(), data.end());
        KIT_StreamChunk(out, "SCDl", payload);
    };
    if (m.sound) {
        KIT_StreamChunk(out, "SCHl", KIT_StreamHeader(f));
        std::vector<uint8_t> count;
        KIT_PutWord(count, (uint32_t)m.pictures);
        KIT_StreamChunk(out, "SCCl", count);
        for (int t = 0; t < AHEAD; t++)
            sound(t);
    }
    std::vector<uint8_t> reference, decoded((size_t)m.width * m.height * 2);
    for (int t = 0; t < m.pictures; t++) {
        const char *tag = t % m.persecond == 0 ? "MADk" : t % 2 == 1 ? "MADe" : "MADm";
        bool key = tag[3] == 'k';
        std::vector<uint8_t> picture = KIT_IntroPicture(m, t);
        std::vector<uint8_t> data =
            KIT_EncodeMovieFrame(picture.data(), key ? nullptr : reference.data(), m.width, m.height, m.quantiser);
        // The decoder's picture becomes the next reference unless this one is droppable.
        KIT_DecodeMovieFrame(data, key ? nullptr : reference.data(), decoded.data(), m.width, m.height, m.quantiser);
        if (tag[3] != 'e')
            reference = decoded;
        std::vector<uint8_t> payload;
        KIT_PutWord(payload, 0);
        KIT_PutWord(payload, (uint32_t)m.period);
        put16(payload, m.width);
        put16(payload, m.height);
        payload.push_back(0);
        payload.push_back((uint8_t)m.quantiser);
        put16(payload, 0);
        payload.insert(payload.end(), data.begin(), data.end());
        KIT_StreamChunk(out, tag, payload);
        sound(t + AHEAD);
    }
    if (m.sound)
        KIT_StreamChunk(out, "SCEl", {});
    return out;
}

int KIT_WriteIntroMovies(const std::string &root)
{
    struct ENTRY {
        const char *name;
        int number, seconds;
        bool sound;
    };
    // The label, the intro, then the four attract movies (the last silent).
    static const ENTRY movies[] = {
        {"ZZZUS.MAD", 1, 3, true}, {"ZZIV.MAD", 2, 5, true},  {"ZZLGE.MAD", 3, 3, true},
        {"ZZMTN.MAD", 4, 3, true}, {"ZZSND.MAD", 5, 3, true}, {"ZZSTD.MAD", 6, 3, false},
    };
    for (const ENTRY &e : movies) {
        KITMOVIESTRUCT m;
        m.number = e.number;
        m.pictures = e.seconds * m.persecond;
        m.sound = e.sound;
        std::vector<uint8_t> bytes = KIT_BuildMovie(m);
        if (!KIT_WriteBytes((std::filesystem::path(root) / "intro" / e.name).string(), bytes.data(), bytes.size()))
            return 0;
    }
    return 1;
}
