/*
 * Works out the picture a viewer window should show by sending one ray through each pixel of a
 * view, turning it by the view's angles and looking up where it meets the fisheye source. Window
 * splits the area by mode and fills it with Perspective and Panorama pictures, and both of these
 * end in Sample. Store and StoreTour write the same angles, in tenths of a degree, as settings, so
 * that a viewer and the model can start from equal values.
 */
#include "dll/harness/graphics_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dll/harness/video_range.h"

namespace harness {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// The lens looks along -y. In its picture +x is to the right and +z is up.
struct Ray {
    double x, y, z;
};
constexpr Ray kLensAxis = {0, -1, 0};

struct Turn {
    explicit Turn(double degrees)
        : cos(std::cos(degrees * kRadiansPerDegree)), sin(std::sin(degrees * kRadiansPerDegree)) {}

    // Positive degrees carry the lens axis towards -z here, which is down in the lens's picture.
    // AboutZ carries it towards +x, to the right, and AboutY spins the picture clockwise about the
    // axis.
    Ray AboutX(Ray r) const { return {r.x, r.y * cos - r.z * sin, r.y * sin + r.z * cos}; }
    Ray AboutY(Ray r) const { return {r.x * cos + r.z * sin, r.y, r.z * cos - r.x * sin}; }
    Ray AboutZ(Ray r) const { return {r.x * cos - r.y * sin, r.x * sin + r.y * cos, r.z}; }

    double cos, sin;
};

// An equidistant lens puts a ray that is 90 degrees off its axis on the rim of its circle.
Color Sample(const Picture& source, const FELensCircle& circle, int radius, Ray ray) {
    const double sideways = std::sqrt(ray.x * ray.x + ray.z * ray.z);
    // The angle off the axis sets the distance linearly: 45 degrees lands at half the radius.
    const double distance = radius * std::atan2(sideways, -ray.y) / (90 * kRadiansPerDegree);
    // A ray along the axis has no sideways part to divide by, and belongs in the circle's centre.
    const double scale = sideways > 0 ? distance / sideways : 0;
    // In the circle, v is the centre's column and u its row. Rows count downwards while z points
    // up, hence the minus on the next line.
    const double x = circle.v + ray.x * scale;
    const double y = circle.u - ray.z * scale;
    // This has to come before the casts, which would turn -0.5 into column 0.
    if (x < 0 || y < 0 || x >= source.Extent().width || y >= source.Extent().height) return kBlack;
    return InGraphicsColors(source.At({static_cast<int>(x), static_cast<int>(y)}));
}

// Keeps the edges of a view inside the half sphere that the lens sees.
Aim Limited(Aim aim, int mount, Size size) {
    // Zoom narrows the view: 0 is 100 degrees across, so half of it is 500 tenths, and 800 is 20
    // degrees across.
    const double halfWidth = (1000 - aim.zoom) / 2.0;
    const double halfHeight = halfWidth * size.height / size.width;
    // How far a view may reach in one direction when it is already offset in the other, within a
    // circle of 90 degrees. An offset of 500 leaves about 748.
    const auto chord = [](double offset) { return std::sqrt(900 * 900 - offset * offset); };
    const auto within = [](double value, double limit) { return std::max(std::min(value, limit), -limit); };

    double tilt = aim.tilt;
    double pan = aim.pan;
    // Only tilt needs a limit here, since pan turns the view about the lens axis. At zoom 0 and
    // 640x480 the half height is 375, so tilt stops at -525.
    if (mount == FE_MOUNT_CEILING) tilt = std::max(tilt, halfHeight - 900);
    if (mount == FE_MOUNT_GROUND) tilt = std::min(tilt, 900 - halfHeight);
    if (mount == FE_MOUNT_WALL) {
        // Tilt goes first because the limit of pan depends on the limited tilt. At zoom 0 and
        // 640x480 tilt stops at 373, where pan may reach about 318, against 400 at tilt 0.
        tilt = within(tilt, chord(halfWidth) - halfHeight);
        pan = within(pan, chord(tilt) - halfWidth);
    }
    return {static_cast<int>(pan), static_cast<int>(tilt), aim.zoom};
}

// Where in a view a pixel is, from 0 to 1. Direct3D 9 puts the middle of the first one on the view's edge.
double Fraction(int pixel, int length) {
    return static_cast<double>(pixel) / length;
}

}  // namespace

void GraphicsModel::Store(const Section& settings) const {
    const KeyPrefixes prefixes = PrefixesFor(source.Extent());
    StoreCircle(settings, source.Extent(), circle);
    const std::pair<std::string, Aim> views[] = {
        {"QuadLu", quad[0]}, {"QuadRu", quad[1]},      {"QuadLd", quad[2]},     {"QuadRd", quad[3]},
        {"PTZ", single},     {"Lu360", aboveStrip[0]}, {"Ru360", aboveStrip[1]}};
    for (const auto& [name, aim] : views) {
        settings.Set(prefixes.graphics + name + "Pan", aim.pan);
        settings.Set(prefixes.graphics + name + "Tilt", aim.tilt);
        settings.Set(prefixes.graphics + name + "Zoom", aim.zoom);
    }
    settings.Set(prefixes.graphics + "Top180Pan", halfPans[0]);
    settings.Set(prefixes.graphics + "Down180Pan", halfPans[1]);
}

void StoreTour(const Section& tour, const std::vector<TourPreset>& presets, Size source) {
    const std::string keys = PrefixesFor(source).graphics;
    // The index goes up in the middle of the body, so the first preset is GTP_0 but GTP_ComboId_1,
    // with a GTP_Count of 1 and a GTP_PresetCount of 2. Without presets neither count is written.
    for (int i = 0; const auto& [name, aim, dwell] : presets) {
        tour.Set("GTP_" + std::to_string(i) + "_Name", name);
        tour.Set("GTP_" + std::to_string(i) + "_DTime", dwell);
        tour.Set("GTP_Count", ++i);
        tour.Set("GTP_ComboId_" + std::to_string(i) + "_Name", name);
        tour.Set("GTP_ComboId_" + std::to_string(i) + "_DTime", dwell);
        tour.Set("GTP_PresetCount", i + 1);
        tour.Set("GTP_" + name + "_" + keys + "PTZPan", aim.pan);
        tour.Set("GTP_" + name + "_" + keys + "PTZTilt", aim.tilt);
        tour.Set("GTP_" + name + "_" + keys + "PTZZoom", aim.zoom);
    }
    tour.Set("GTP_IsEnable", 1);
}

Picture GraphicsModel::Window(int mode, Size size) const {
    const bool onWall = mount == FE_MOUNT_WALL;
    const Size half = {size.width / 2, size.height / 2};
    const int third = size.height / 3;

    if (mode == FE_VIEW_SINGLE) return Perspective(single, size);
    Picture window(size, kBlack);
    if (mode == FE_VIEW_QUAD) {
        for (int i = 0; i < 4; ++i) {
            window.Paste(Perspective(quad[i], half), {i % 2 * half.width, i / 2 * half.height});
        }
    } else if (mode == FE_VIEW_360) {
        for (int i = 0; i < 2; ++i) {
            window.Paste(Perspective(aboveStrip[i], {half.width, 2 * third}), {i * half.width, 0});
        }
        // The strip is drawn four rows taller than its place.
        window.Paste(Panorama(0, onWall ? 180 : 360, 75, {2 * half.width, third + 4}), {0, 2 * third});
    } else if (onWall) {
        // Both heights show 4.8 rows per degree in a window 480 high: 75 degrees on rows 60 to
        // 420, or 50 degrees on rows 120 to 360.
        const double reach = tallWall180 ? 0.75 : 0.5;
        const auto top = static_cast<int>(half.height * (1 - reach));
        const auto bottom = static_cast<int>(half.height * (1 + reach));
        window.Paste(Panorama(0, 180, tallWall180 ? 75 : 50, {size.width, bottom - top}), {0, top});
    } else {
        for (int i = 0; i < 2; ++i) {
            window.Paste(Panorama(halfPans[i], 180, 75, {size.width, half.height}), {0, i * half.height});
        }
    }
    return window;
}

Picture GraphicsModel::Perspective(Aim aim, Size size) const {
    aim = Limited(aim, mount, size);
    // The radius used grows with zoom, from 95% of the circle's at zoom 0 to 101% at zoom 800.
    const auto radius = static_cast<int>(aim.zoom / 800.0 * (circle.Lr * 0.06) + circle.Lr * 0.95);
    const Turn edge((100 - aim.zoom / 10.0) / 2);
    const Turn tilt(aim.tilt / 10.0);
    const Turn pan((mount == FE_MOUNT_GROUND ? -aim.pan : aim.pan) / 10.0);
    return {size, [&](Point point) {
                const double right = (2 * Fraction(point.x, size.width) - 1) * edge.sin;
                const double up =
                    (1 - 2 * Fraction(point.y, size.height)) * edge.sin * size.height / size.width;
                // Tilt comes before pan, so that pan swings the tilted view as a whole: about the
                // vertical on a wall, about the lens axis otherwise.
                const Ray tilted = tilt.AboutX({right, -edge.cos, up});
                return Sample(source, circle, radius,
                              mount == FE_MOUNT_WALL ? pan.AboutZ(tilted) : pan.AboutY(tilted));
            }};
}

Picture GraphicsModel::Panorama(int pan, int degreesAcross, int degreesDown, Size size) const {
    const auto rayAt = [&](double x, double y) {
        if (mount == FE_MOUNT_WALL) {
            return Turn((x - 0.5) * degreesAcross).AboutZ(Turn((y - 0.5) * degreesDown).AboutX(kLensAxis));
        }
        const bool onGround = mount == FE_MOUNT_GROUND;
        const double yaw = x * degreesAcross + pan / 10.0;
        // This is the angle off the lens axis. With 75 degrees down, a ceiling view runs from -90,
        // the rim, in its top row to nearly -15 in its bottom row; a ground view runs the other
        // way.
        const double pitch = (onGround ? 1 - y : y) * degreesDown - 90;
        return Turn(onGround ? -yaw : yaw).AboutY(Turn(pitch).AboutZ(kLensAxis));
    };
    return {size, [&](Point point) {
                const Ray ray = rayAt(Fraction(point.x, size.width), Fraction(point.y, size.height));
                return Sample(source, circle, circle.Lr, ray);
            }};
}

Picture WavePicture(Size size) {
    const auto wave = [](int length, double period) {
        std::vector<int> levels(length);
        for (int i = 0; i < length; ++i) levels[i] = static_cast<int>(128 + 90 * Turn(360 * i / period).sin);
        return levels;
    };
    const std::vector<int> across = wave(size.width, size.width / 9.5);
    // The period comes from the width here too, so the waves keep their shape whatever the height.
    const std::vector<int> down = wave(size.height, size.width / 11.5);
    return {size, [&](Point point) {
                const int slope = 40 + 60 * point.x / size.width + 120 * point.y / size.height;
                return Rgb(across[point.x], down[point.y], slope);
            }};
}

Picture WithoutButtons(Picture picture) {
    const int width = picture.Extent().width;
    picture.Fill({width - 36, 0, width, 96}, kBlack);
    return picture;
}

}  // namespace harness
