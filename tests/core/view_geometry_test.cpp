/*
 * Checks how a view's pan and tilt are limited and which rays its four corners give. Pan and tilt
 * are in tenths of a degree, as the right-angle cases with 900 show. The last test feeds extreme
 * records through both steps, limiting first.
 */
#include "render/core/view_geometry.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/test_images.h"

namespace orbilens {
namespace {

TEST(ClampGpuView, KeepsTheViewInsideTheHemisphere) {
    // On a ceiling or on the ground only tilt is limited, and mount 7 gets the ceiling's limit. On
    // a wall both angles are, but a negative last field or a viewport without height leaves the
    // view alone.
    const struct {
        FEGPUView view;
        Size viewport;
        int pan;
        int tilt;
    } kCases[] = {
        {{GpuMount::Ceiling, 5000, -900}, {400, 300}, 5000, -525},
        {{GpuMount::Ceiling, 0, 900}, {400, 300}, 0, 900},
        {{GpuMount::Ceiling, 0, -900, 800}, {400, 300}, 0, -825},
        {{GpuMount{7}, 0, -900}, {400, 300}, 0, -525},
        {{GpuMount::Ground, 0, 900}, {400, 300}, 0, 525},
        {{GpuMount::Wall, 900, 0}, {300, 300}, 400, 0},
        {{GpuMount::Wall, -900, 900}, {300, 300}, -365, 248},
        {{GpuMount::Wall, 100, -900}, {400, 300}, 100, -373},
        {{GpuMount::Wall, 900, 900, -1}, {400, 300}, 900, 900},
        {{GpuMount::Wall, 900, 900}, {400, 0}, 900, 900},
    };
    for (auto [view, viewport, pan, tilt] : kCases) {
        // Starts from the unclamped record, so a change to another field would fail as well.
        FEGPUView expected = view;
        expected.pan = pan;
        expected.tilt = tilt;
        ClampGpuView(view, viewport);
        EXPECT_EQ(view, expected) << "pan " << view.pan << " for " << pan << ", tilt " << view.tilt << " for "
                                  << tilt;
    }
}

TEST(CornerRays, SpanTheFieldOfViewAndTurnWithTheMount) {
    // A view 60 degrees wide and half as high, turned by right angles.
    constexpr float s = 0.5f, b = 0.25f, c = 0.8660254f;
    // The rays are not unit vectors: s * s + b * b + c * c = 1.0625. The first case shows the
    // corner order, +b before -b and, within each pair, -s before s.
    const struct {
        FEGPUView view;
        std::array<Vec3, 4> rays;
    } kCases[] = {
        {{GpuMount::Ceiling, 0, 0, 400}, {{{-s, -c, b}, {s, -c, b}, {-s, -c, -b}, {s, -c, -b}}}},
        {{GpuMount::Ceiling, 900, -900, 400}, {{{c, b, s}, {c, b, -s}, {c, -b, s}, {c, -b, -s}}}},
        {{GpuMount::Ground, 900, 900, 400}, {{{c, -b, -s}, {c, -b, s}, {c, b, -s}, {c, b, s}}}},
        {{GpuMount::Wall, 900, 900, 400}, {{{b, -s, -c}, {b, s, -c}, {-b, -s, -c}, {-b, s, -c}}}},
    };
    for (const auto& [view, expected] : kCases) {
        const std::array<Vec3, 4> rays = CornerRays(view, {400, 200});
        for (size_t i = 0; i < rays.size(); ++i) {
            EXPECT_LT(
                std::hypot(rays[i].x - expected[i].x, rays[i].y - expected[i].y, rays[i].z - expected[i].z),
                1e-5)
                << "mount " << static_cast<int>(view.mount) << ", pan " << view.pan << ", corner " << i;
        }
    }
}

TEST(CornerRays, AreFiniteForAnyRecord) {
    std::mt19937 random;
    const auto any = [&] { return MaybeWild(random, -4000, 4000); };
    for (int round = 0; round < 20000; ++round) {
        FEGPUView view{GpuMount{round % 4}, any(), any(), any()};
        const Size viewport{any(), any()};
        ClampGpuView(view, viewport);
        // An infinity or NaN in one component carries into the sum, so a single check covers all
        // three.
        for (const Vec3& ray : CornerRays(view, viewport)) ASSERT_TRUE(std::isfinite(ray.x + ray.y + ray.z));
    }
}

}  // namespace
}  // namespace orbilens
