// A test encoder of the movie frame format: key frames (every block coded)
// and predicted frames (blocks copied from the previous picture along one
// motion vector per macroblock, with a brightness offset, or coded), in
// the bit stream the library's decoder reads. Pictures are movie frame
// buffers: words of bytes V, U, Y1, Y0 with 7-bit samples, chroma repeated
// on both lines of a line pair.
#ifndef TOOLS_DATAKIT_MOVIE_H
#define TOOLS_DATAKIT_MOVIE_H

#include <cstdint>
#include <vector>

// Picture t of an invented clip: gradients, and a bright square and a dark
// disc that move a little from picture to picture.
std::vector<uint8_t> KIT_MoviePicture(int width, int height, int t);

// One frame's bit stream: a key frame without a reference, else a frame
// predicted from the reference (the picture the decoder holds, so that
// encoder and decoder stay in step).
std::vector<uint8_t> KIT_EncodeMovieFrame(const uint8_t *source, const uint8_t *reference, int width, int height,
                                          int quantiser);

// Encodes the pictures as a clip, the first a key frame, each frame
// predicted from the previous one as the library decodes it. The decoded
// pictures go to decoded when it is not null.
std::vector<std::vector<uint8_t>> KIT_EncodeMovieClip(const std::vector<std::vector<uint8_t>> &pictures, int width,
                                                      int height, int quantiser,
                                                      std::vector<std::vector<uint8_t>> *decoded);

// Decodes one frame with the library's decoder into out: 1, or 0 when a
// macroblock failed.
int KIT_DecodeMovieFrame(const std::vector<uint8_t> &data, const uint8_t *reference, uint8_t *out, int width,
                         int height, int quantiser);

// Peak signal-to-noise ratio of two pictures over all their samples (peak
// 127), in decibels; 99 for identical pictures.
double KIT_MoviePSNR(const uint8_t *a, const uint8_t *b, int width, int height);

#endif
