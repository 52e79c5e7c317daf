/*
 * Ray-traces the room through a fisheye lens once, then makes each frame by repainting the small
 * area that the mover touches. The constructor fills m_still with a colour for each pixel, refines
 * its edges and encodes the whole of it into m_frame. Frame then restores the still under the
 * mover's last area, blends the mover into its new one and records that area for the next call.
 * Pixels are addressed from the top down until Store picks the row and the byte format.
 */
#include "scene/camera.h"

#include <algorithm>
#include <numbers>

#include "scene/encoding.h"
#include "scene/room.h"

namespace scene {
namespace {

constexpr int kCirclePercentOfFrame = 96;

// Neighbours that differ by more than this lie on an edge, and are traced again on a finer grid.
constexpr int kEdgeLevels = 6;
constexpr int kSamplesAcross = 4;

// A frame of 1280 by 960 gets radius 960 * 96 / 200 = 460 around (640, 480). Dividing by 200 takes
// the percentage and halves the diameter.
CameraSetup WithCircle(CameraSetup setup) {
    if (setup.circle.radius <= 0) {
        const int radius = std::min(setup.width, setup.height) * kCirclePercentOfFrame / 200;
        setup.circle = {setup.width / 2, setup.height / 2, std::max(radius, 1)};
    }
    return setup;
}

constexpr size_t BytesPerPixel(Format format) {
    return format == Format::Yuy2 ? 2 : 3;
}

constexpr Point MiddleOf(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool IsEdge(Colour a, Colour b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > kEdgeLevels;
}

Colour Blend(Colour under, Colour over, float cover) {
    const auto mix = [cover](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * cover); };
    return {mix(under.red, over.red), mix(under.green, over.green), mix(under.blue, over.blue)};
}

}  // namespace

// Relies on the order of the members in the class: IndexOf reads m_setup.width, and m_frame takes
// its length from m_still. IndexOf(0, height) is one past the last pixel, hence the pixel count.
Camera::Camera(const CameraSetup& setup)
    : m_setup(WithCircle(setup)),
      m_lens(m_setup.mount, m_setup.circle),
      m_still(IndexOf(0, setup.height)),
      m_frame(m_still.size() * BytesPerPixel(setup.format)) {
    RenderStill();
    if (setup.smooth) SmoothEdges();
    PaintStill({0, 0, setup.width, setup.height});
}

std::span<uint8_t> Camera::Frame(double seconds) {
    // Has to run before m_moverArea is replaced, or the old mover would stay in the frame. On the
    // first call the area is empty and nothing is painted.
    PaintStill(m_moverArea);

    const Vector mover = MoverPosition(seconds);
    m_moverArea = AreaAround(mover);
    const auto [left, top, right, bottom] = m_moverArea;
    std::vector<Colour> row(right - left);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) row[x - left] = WithMover(x, y, mover);
        Store(left, y, row);
    }
    return m_frame;
}

Point Camera::MoverAt(double seconds) const {
    return m_lens.Project(MoverPosition(seconds));
}

Colour Camera::Trace(Point point) const {
    return m_lens.Covers(point) ? TraceRoom(m_lens.Position(), m_lens.RayThrough(point)) : Colour{};
}

Colour Camera::TraceSmoothly(int x, int y) const {
    constexpr int kSamples = kSamplesAcross * kSamplesAcross;
    // Steps 0 to 3 give -0.375, -0.125, 0.125 and 0.375, so the samples spread evenly around the
    // pixel's middle.
    const auto offset = [](int step) { return (static_cast<float>(step) + 0.5f) / kSamplesAcross - 0.5f; };
    int red = 0, green = 0, blue = 0;
    for (int i = 0; i < kSamples; ++i) {
        const Colour sample = Trace({x + offset(i % kSamplesAcross), y + offset(i / kSamplesAcross)});
        red += sample.red;
        green += sample.green;
        blue += sample.blue;
    }
    const auto mean = [](int sum) { return static_cast<uint8_t>(sum / kSamples); };
    return {mean(red), mean(green), mean(blue)};
}

void Camera::RenderStill() {
    for (int y = 0; y < m_setup.height; ++y) {
        for (int x = 0; x < m_setup.width; ++x) m_still[IndexOf(x, y)] = Trace(MiddleOf(x, y));
    }
}

void Camera::SmoothEdges() {
    // Edges are judged on this copy, because smoothed pixels written to m_still would change the
    // verdict on their neighbours. The outermost pixels are skipped, as they lack a neighbour on
    // one side.
    const std::vector<Colour> rough = m_still;
    for (int y = 1; y < m_setup.height - 1; ++y) {
        for (int x = 1; x < m_setup.width - 1; ++x) {
            const auto differs = [&](int otherX, int otherY) {
                return IsEdge(rough[IndexOf(x, y)], rough[IndexOf(otherX, otherY)]);
            };
            if (differs(x - 1, y) || differs(x + 1, y) || differs(x, y - 1) || differs(x, y + 1)) {
                m_still[IndexOf(x, y)] = TraceSmoothly(x, y);
            }
        }
    }
}

Camera::Area Camera::AreaAround(Vector mover) const {
    // The lens stretches most along its rim, where a radian is as long as the radius.
    const float radians = std::asin(kMoverRadius / Length(mover - m_lens.Position()));
    // With radius 460 and the wall mount, the mover comes as near as 1.05 m: asin(0.28 / 1.05) is
    // 0.27 radians, so the reach is 124 + 3 pixels.
    const int reach = static_cast<int>(radians * m_setup.circle.radius) + 3;
    const Point centre = m_lens.Project(mover);
    const int x = static_cast<int>(centre.x);
    const int y = static_cast<int>(centre.y);

    // Pairs of pixels share their colour in YUY2, so the area holds whole pairs.
    return {std::clamp(x - reach, 0, m_setup.width) & ~1, std::clamp(y - reach, 0, m_setup.height),
            std::clamp((x + reach + 1) & ~1, 0, m_setup.width), std::clamp(y + reach, 0, m_setup.height)};
}

// Intersects the pixel's ray with the mover's sphere. As the ray has length 1, the dot product is
// the distance to its point nearest the mover's centre, and `miss` leads from the centre to that
// point.
Colour Camera::WithMover(int x, int y, Vector mover) const {
    const Colour still = m_still[IndexOf(x, y)];
    if (!m_lens.Covers(MiddleOf(x, y))) return still;

    const Vector ray = m_lens.RayThrough(MiddleOf(x, y));
    const Vector toMover = mover - m_lens.Position();
    const float distance = Dot(toMover, ray);
    const Vector miss = ray * distance - toMover;
    const float missMetres = Length(miss);
    const float metresPerPixel = distance * (std::numbers::pi_v<float> / 2) / m_setup.circle.radius;
    // Rejects a mover behind the lens and rays that pass it by, which also keeps the root below
    // from a negative argument.
    if (distance <= 0 || missMetres >= kMoverRadius) return still;

    const float depth = std::sqrt(kMoverRadius * kMoverRadius - missMetres * missMetres);
    // Stepping back by half the chord gives the point where the ray enters the sphere; dividing by
    // the radius makes it a unit normal.
    const Colour colour = ShadeMover((miss - ray * depth) * (1 / kMoverRadius));
    // Fades the last pixel inside the rim. At 3 m and radius 460 a pixel spans about 0.0102 m, so
    // a ray 0.005 m inside the rim covers about half.
    return Blend(still, colour, std::min((kMoverRadius - missMetres) / metresPerPixel, 1.0f));
}

void Camera::PaintStill(Area area) {
    for (int y = area.top; y < area.bottom; ++y) {
        Store(area.left, y, std::span(m_still).subspan(IndexOf(area.left, y), area.right - area.left));
    }
}

void Camera::Store(int left, int y, std::span<const Colour> colours) {
    const int row = m_setup.bottomUp ? m_setup.height - 1 - y : y;
    const auto bytes = std::span(m_frame).subspan(IndexOf(left, row) * BytesPerPixel(m_setup.format));
    if (m_setup.format == Format::Yuy2) {
        EncodeYuy2(colours, bytes);
    } else {
        EncodeRgb24(colours, bytes);
    }
}

}  // namespace scene
