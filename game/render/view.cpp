// The view record and the array transforms built on it.
#include "game/render/view.h"

#include <cmath>

namespace {

// A screen coordinate to an integer, toward zero; coordinates far off the
// screen (a vertex near the eye plane) saturate instead of overflowing.
int32_t screenint(float v)
{
    if (!(v > -1e9f))
        return -1000000000;
    if (v > 1e9f)
        return 1000000000;
    return static_cast<int32_t>(v);
}

struct CAMERAPOINT {
    float cx, cy, d;
};

inline CAMERAPOINT tocamera(const float *v, const SCENEVIEWSTRUCT *view)
{
    const float *r = view->rot;
    return {r[0] * v[0] + r[1] * v[1] + r[2] * v[2] + view->trans[0],
            r[3] * v[0] + r[4] * v[1] + r[5] * v[2] + view->trans[1],
            r[6] * v[0] + r[7] * v[1] + r[8] * v[2] + view->trans[2]};
}

// The side bits of a point at (x, y); reversed behind the eye, where the
// projection comes out mirrored through the centre.
inline int32_t sidebits(float x, float y, bool behind, const SCENEVIEWSTRUCT *view)
{
    int32_t code = 0;
    if (!behind) {
        code |= x < view->clipLeft ? OUTCODE_LEFT : 0;
        code |= x > view->clipRight ? OUTCODE_RIGHT : 0;
        code |= y < view->clipTop ? OUTCODE_TOP : 0;
        code |= y > view->clipBottom ? OUTCODE_BOTTOM : 0;
    } else {
        code |= x > view->clipLeft ? OUTCODE_LEFT : 0;
        code |= x < view->clipRight ? OUTCODE_RIGHT : 0;
        code |= y > view->clipTop ? OUTCODE_TOP : 0;
        code |= y < view->clipBottom ? OUTCODE_BOTTOM : 0;
    }
    return code;
}

inline int32_t depthbits(float z, const SCENEVIEWSTRUCT *view)
{
    return (z < view->nearZ ? OUTCODE_NEAR : 0) | (z > view->farZ ? OUTCODE_FAR : 0);
}

// The depth used for the divide: a point on (or within a hair of) the eye
// plane is put a hair behind it, where its outcode already counts it, so
// the division stays finite and the projection is mirrored as a point
// behind the eye is.
inline float dividedepth(float d)
{
    if (d < VIEW_MINDEPTH && d > -VIEW_MINDEPTH)
        return -VIEW_MINDEPTH;
    return d;
}

} // namespace

SCENEVIEWSTRUCT *VIEW_Setup(SCENEVIEWSTRUCT *view, float pitch, float yaw, float roll, float eyex, float eyey, float eyez,
                       int width, int height, float offsetx, float offsety, float halffovx, float halffovy)
{
    float s1 = std::sin(pitch), c1 = std::cos(pitch);
    float s2 = std::sin(yaw), c2 = std::cos(yaw);
    float s3 = std::sin(roll), c3 = std::cos(roll);
    float *r = view->rot;
    r[2] = s2;
    r[0] = c2 * c3;
    r[1] = -c2 * s3;
    r[3] = -c3 * s1 * s2 - s3 * c1;
    r[4] = s3 * s1 * s2 - c3 * c1;
    r[5] = c2 * s1;
    r[6] = -c3 * s2 * c1 + s3 * s1;
    r[7] = s3 * s2 * c1 + c3 * s1;
    r[8] = c2 * c1;
    for (int i = 0; i < 3; i++)
        view->trans[i] = -(r[3 * i] * eyex + r[3 * i + 1] * eyey + r[3 * i + 2] * eyez);
    view->focalX = static_cast<float>(width) / (std::tan(halffovx) * 2);
    view->focalY = static_cast<float>(height) / (std::tan(halffovy) * 2);
    view->centreX = static_cast<float>(width) * 0.5f + offsetx;
    view->centreY = static_cast<float>(height) * 0.5f + offsety;
    VIEW_SetClip(view, offsetx, static_cast<float>(width) + offsetx, offsety, static_cast<float>(height) + offsety,
                 VIEW_NEAR, VIEW_FAR);
    return view;
}

void VIEW_SetClip(SCENEVIEWSTRUCT *view, float left, float right, float top, float bottom, float nearz, float farz)
{
    view->clipLeft = left;
    view->clipRight = right;
    view->clipTop = top;
    view->clipBottom = bottom;
    view->depthScale = VIEW_FARDEPTH / farz;
    view->nearZ = nearz * view->depthScale;
    view->farZ = farz * view->depthScale;
}

void VIEW_SetUnitScale(SCENEVIEWSTRUCT *view, float factor)
{
    for (float &t : view->trans)
        t *= factor;
    view->depthScale /= factor;
}

int VIEW_ProjectVertices(int count, const float *vectors, const SCENEVIEWSTRUCT *view, int32_t *points, float *depths)
{
    for (int i = 0; i < count; i++) {
        CAMERAPOINT c = tocamera(vectors + 3 * i, view);
        float d = dividedepth(c.d);
        points[2 * i] = screenint(c.cx * view->focalX / d + view->centreX);
        points[2 * i + 1] = screenint(c.cy * view->focalY / d + view->centreY);
        depths[i] = c.d;
    }
    return count;
}

int VIEW_ProjectVerticesCoded(int count, const float *vectors, const SCENEVIEWSTRUCT *view, int32_t *points,
                              float *depths, int32_t *outcodes)
{
    VIEW_ProjectVertices(count, vectors, view, points, depths);
    for (int i = 0; i < count; i++) {
        bool behind = depths[i] < VIEW_MINDEPTH;
        outcodes[i] = sidebits(static_cast<float>(points[2 * i]), static_cast<float>(points[2 * i + 1]), behind, view) |
                      depthbits(behind ? -1.0f : depths[i] * view->depthScale, view);
    }
    return count;
}

int VIEW_ProjectToVertices(int count, const float *vectors, MOSAICVERTEXSTRUCT *out, int32_t *outcodes,
                           const SCENEVIEWSTRUCT *view)
{
    for (int i = 0; i < count; i++) {
        CAMERAPOINT c = tocamera(vectors + 3 * i, view);
        float d = dividedepth(c.d);
        MOSAICVERTEXSTRUCT &v = out[i];
        v.x = c.cx * view->focalX / d + view->centreX;
        v.y = c.cy * view->focalY / d + view->centreY;
        // The depth the point was divided by: the clipper takes the camera
        // x and y back from the screen point times this depth, so a point
        // on the eye plane keeps its place beside the eye (with a depth of
        // 0 it would be taken for the eye itself).
        v.z = d * view->depthScale;
        bool behind = d < 0;
        v.q = VIEW_QSCALE / v.z;
        outcodes[i] = sidebits(v.x, v.y, behind, view) | depthbits(behind ? -1.0f : v.z, view);
    }
    return count;
}

// Row j (0 x, 1 y, 2 z) of the matrix applied to one point of three
// coordinates, stored as whole numbers or as floats.
template <typename T> static float transformrow(const MATRIXSTRUCT *matrix, const T *point, int j)
{
    const float *m = matrix->m;
    float x = point[0], y = point[1], z = point[2];
    return m[3 * j] * x + m[3 * j + 1] * y + m[3 * j + 2] * z + m[9 + j];
}

int VIEW_TransformVertices(int count, float *out, const int16_t *in, const MATRIXSTRUCT *matrix)
{
    for (int i = 0; i < count; i++)
        for (int j = 0; j < 3; j++)
            out[3 * i + j] = transformrow(matrix, in + 3 * i, j);
    return count;
}

int VIEW_TransformFloatVertices(int count, float *out, const float *in, const MATRIXSTRUCT *matrix)
{
    for (int i = 0; i < count; i++)
        for (int j = 0; j < 3; j++)
            out[3 * i + j] = transformrow(matrix, in + 3 * i, j);
    return count;
}

int VIEW_Transform2D(int count, int32_t *out, const float *in, const MATRIXSTRUCT *matrix)
{
    for (int i = 0; i < count; i++)
        for (int j = 0; j < 2; j++)
            out[2 * i + j] = screenint(transformrow(matrix, in + 3 * i, j));
    return count;
}
