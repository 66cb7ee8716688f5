// The movie overlay: the hardware paths (overlay, stretched blit) over the
// display's YUY2 surface, and the software path into the display window.
#include "lib/gfx/movieoverlay.h"

#include "lib/gfx/fill.h"
#include "lib/gfx/movieyuv.h"
#include "lib/gfx/window.h"

// The stand-in display: a display object without FourCC capabilities.
static int nocaps(uint32_t *caps)
{
    *caps = 0;
    return OVERLAY_OK;
}

// Until hooks are installed, nocaps answers the capability query with success and no bits, so
// setupoverlay stays in OVERLAY_SOFTWARE and the null entries are not called.
OVERLAYDISPLAYSTRUCT overlaydisplay = {nocaps,  nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

void resetoverlaydisplay(void)
{
    overlaydisplay = {nocaps,  nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
}

// Without a generation hook the count is a constant 0, so a surface made under it keeps matching
// and is reused.
static int displaygeneration(void)
{
    return overlaydisplay.generation != nullptr ? overlaydisplay.generation() : 0;
}

// hardwareframe compares this with the key last filled, so a new value takes effect at the next
// overlay frame without another setupoverlay.
uint32_t overlaycolourkey = 1;

MOVIESTREAMSTRUCT moviestream;

static struct {
    int left, top, width, height, zoom;
    int mode;
    void *surface;
    int generation; // the display object count the surface was made under
    uint32_t key;   // the colour key last filled
    // Needed beside the key because 0, the initial key, could also be a real colour key.
    bool keyed;     // a key has been filled for this surface
} overlay = {0, 0, 0, 0, 0, OVERLAY_SOFTWARE, nullptr, 0, 0, false};

int getoverlaystatus(void) { return overlay.mode; }

// Leaves the mode and the rectangle alone. Calling it twice is harmless, since the surface pointer
// is cleared after the first release.
void closeoverlay(void)
{
    // A surface of an earlier display object went with that object.
    if (overlay.surface != nullptr && overlay.generation == displaygeneration() && overlaydisplay.release != nullptr)
        overlaydisplay.release(overlay.surface);
    overlay.surface = nullptr;
    overlay.keyed = false;
}

// The arguments come in the order left, height, top, width. The result is not the chosen mode: a
// display that answers the query but lacks the needed bits gives OVERLAY_OK while the mode stays
// software, so callers read getoverlaystatus for the path in use. No surface is made here; the
// first hardware frame makes it.
int setupoverlay(int left, int height, int top, int width, int zoom, int software)
{
    closeoverlay();
    overlay.left = left;
    overlay.top = top;
    overlay.width = width;
    overlay.height = height;
    overlay.zoom = zoom;
    overlay.mode = OVERLAY_SOFTWARE;
    if (software)
        return OVERLAY_SOFTWARE;
    uint32_t caps = 0;
    int result = overlaydisplay.getcaps != nullptr ? overlaydisplay.getcaps(&caps) : OVERLAYERR_FAILED;
    if (result != OVERLAY_OK)
        return result;
    const uint32_t overlaycaps = OVERLAYCAPS_OVERLAYFOURCC | OVERLAYCAPS_OVERLAYSTRETCH;
    const uint32_t bltcaps = OVERLAYCAPS_BLTFOURCC | OVERLAYCAPS_BLTSTRETCH;
    // Both bits of a pair are required, and the overlay is preferred. A display with
    // OVERLAYCAPS_OVERLAYFOURCC alone plus both blit bits gets OVERLAY_BLIT.
    if ((caps & overlaycaps) == overlaycaps)
        overlay.mode = OVERLAY_HARDWARE;
    else if ((caps & bltcaps) == bltcaps)
        overlay.mode = OVERLAY_BLIT;
    return result;
}

// A failure of the hardware: lost or busy surfaces skip the frame, any
// other error turns to software for good.
static void hardwarefailed(int error)
{
    // Software mode lasts until the next setupoverlay, which queries the display again.
    if (error != OVERLAYERR_SURFACELOST && error != OVERLAYERR_WASSTILLDRAWING)
        overlay.mode = OVERLAY_SOFTWARE;
}

static void hardwareframe(const uint8_t *frame)
{
    const OVERLAYDISPLAYSTRUCT &d = overlaydisplay;
    // The capability bits do not prove that the hooks exist, so those the current mode calls are
    // checked before any use. The release, generation and clientorigin hooks are optional and
    // tested where they are used.
    if (d.createsurface == nullptr || d.islost == nullptr || d.restore == nullptr || d.lock == nullptr ||
        d.unlock == nullptr || (overlay.mode == OVERLAY_HARDWARE && (d.setdestkey == nullptr || d.update == nullptr)) ||
        (overlay.mode == OVERLAY_BLIT && d.blt == nullptr)) {
        overlay.mode = OVERLAY_SOFTWARE;
        return;
    }
    const int scale = overlay.zoom ? 2 : 1;
    bool fresh = false;
    if (overlay.surface == nullptr || overlay.generation != displaygeneration()) {
        // The old surface is dropped without a release, because it belonged to an earlier display
        // object.
        overlay.surface = nullptr;
        const OVERLAYSURFACESTRUCT description{overlay.width, overlay.height, OVERLAY_FOURCC_YUY2,
                                               overlay.mode == OVERLAY_HARDWARE};
        void *surface = nullptr;
        if (d.createsurface(&description, &surface) != OVERLAY_OK || surface == nullptr) {
            overlay.mode = OVERLAY_SOFTWARE;
            return;
        }
        overlay.surface = surface;
        overlay.generation = displaygeneration();
        overlay.keyed = false;
        fresh = true;
    }
    bool rekeyed = false;
    if (overlay.mode == OVERLAY_HARDWARE && (!overlay.keyed || overlay.key != overlaycolourkey)) {
        if (displaywindow()) {
            fillrect(overlay.left, overlay.top, overlay.width * scale, overlay.height * scale, overlaycolourkey);
            releasewindow();
        }
        overlay.key = overlaycolourkey;
        overlay.keyed = true;
        rekeyed = true;
    }
    if (d.islost(overlay.surface)) {
        int r = d.restore(overlay.surface);
        // The mode is kept, so this frame is skipped and the next one tries the restore again.
        if (r == OVERLAYERR_WRONGMODE)
            return;
        if (r != OVERLAY_OK) {
            overlay.mode = OVERLAY_SOFTWARE;
            return;
        }
    }
    uint8_t *pixels = nullptr;
    int32_t pitch = 0;
    int r = d.lock(overlay.surface, &pixels, &pitch);
    if (r != OVERLAY_OK || pixels == nullptr) {
        // A lock that reports success but gives no pixels counts as OVERLAYERR_FAILED, which turns
        // to software instead of skipping the frame.
        hardwarefailed(r == OVERLAY_OK ? OVERLAYERR_FAILED : r);
        return;
    }
    // Source rows are packed at two bytes a pixel, while surface rows are pitch bytes apart. The
    // row converter counts pixel pairs, hence half the width.
    for (int row = 0; row < overlay.height; row++)
        yuvtoyuy2row(frame + (int64_t)row * overlay.width * 2, pixels + (int64_t)row * pitch, overlay.width / 2);
    d.unlock(overlay.surface);

    const OVERLAYRECTSTRUCT source{0, 0, overlay.width - 1, overlay.height - 1};
    int32_t originx = 0, originy = 0;
    if (d.clientorigin != nullptr)
        d.clientorigin(&originx, &originy);
    const int32_t x = overlay.left + originx, y = overlay.top + originy;
    // The surface keeps the movie's own size and zoom only doubles the destination: left 10,
    // origin 100 and width 320 zoomed give 110 to 750.
    const OVERLAYRECTSTRUCT dest{x, y, x + overlay.width * scale, y + overlay.height * scale};
    if (overlay.mode == OVERLAY_HARDWARE) {
        // An overlay already placed has its new pixels by now; a blit has to be repeated for each
        // frame.
        if (!fresh && !rekeyed)
            return;
        if ((r = d.setdestkey(1, 1)) == OVERLAY_OK)
            r = d.update(overlay.surface, &source, &dest, OVERLAY_UPDATEFLAGS, OVERLAYFX_ARITHSTRETCHY);
    } else {
        r = d.blt(overlay.surface, &source, &dest);
    }
    if (r != OVERLAY_OK)
        hardwarefailed(r);
}

void showoverlayframe(const uint8_t *frame)
{
    if (frame == nullptr)
        return;
    if (overlay.mode != OVERLAY_SOFTWARE)
        hardwareframe(frame);
    // The mode is tested again because hardwareframe may just have given up; the same frame is
    // then drawn in software rather than lost. A frame skipped for a lost or busy surface leaves
    // the mode alone and returns here.
    if (overlay.mode != OVERLAY_SOFTWARE)
        return;
    if (displaywindow()) {
        drawmovieframe(overlay.left, overlay.top, frame, overlay.width, overlay.height, overlay.zoom);
        releasewindow();
    }
}

// A missing hook counts as a negative answer: -10 when the stream is not initialised, -14 when it
// is not playing or has no position hook.
int32_t movieaudioposition(void)
{
    if (moviestream.initialised == nullptr || !moviestream.initialised())
        return -10;
    if (moviestream.playing == nullptr || !moviestream.playing())
        return -14;
    return moviestream.position != nullptr ? moviestream.position() : -14;
}
