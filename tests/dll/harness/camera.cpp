/*
 * Drives one camera of the library under test and reads back what it draws. Settings go to the
 * file first, then the constructor opens the window, and from then on Push hands in frames while
 * the picture is taken from the screen. The library calls are checked by comparing their result
 * with the camera number, except for Open, which must return a window. Show is the strict way to
 * get a picture: it builds on Push and ShowSparingly and uses a marker colour to tell new drawing
 * from old. The menu methods work through the real mouse inside AsUser.
 */
#include "dll/harness/camera.h"

#include "dll/harness/mouse.h"
#include "dll/harness/user.h"
#include "dll/harness/wait.h"

namespace harness {
namespace {

// No test picture has this colour.
constexpr Color kMarker = Rgb(255, 0, 128);

// The processor path draws the upper and the lower views on two threads, each in its own time.
bool ShowsMarkerAboveAndBelow(const Picture& picture) {
    // With a height of 480, rows 0 to 159 and 320 to 479 are examined. A single share over the
    // whole picture could pass while one of the two threads has yet to draw.
    const auto [width, height] = picture.Extent();
    const int third = height / 3;
    return picture.Crop({0, 0, width, third}).Share(kMarker) > 0.05 &&
           picture.Crop({0, height - third, width, height}).Share(kMarker) > 0.05;
}

// Even one leftover marker pixel fails this, so a half-drawn picture does not pass. A frame that
// held the marker colour itself would never pass either.
bool ShowsNoMarker(const Picture& picture) {
    return picture.Share(kMarker) == 0;
}

// The point is relative to the window: for one of 640 by 480 it is (320, 240), wherever the window
// stands on the screen.
PopupMenu OpenMenu(HWND window) {
    mouse::RightClick(window, Rect::Of(ScreenArea(window).Extent()).Centre());
    return PopupMenu::Await();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Path path) {
    return out << (path == Path::Graphics ? "Graphics" : "Processor");
}

void StoreSettings(const CameraOptions& options, const Section& settings) {
    settings.Set("Local_HardWare_SpeedUp", options.path == Path::Graphics);
    settings.Set("CameraPos_Flag", options.mount);
    settings.Set("DisablePTZPIP", !options.pictureInPicture);
    // The shift binds tighter than the mask, so each key gets one bit, lowest first: a mode of 5
    // would set M1 and M3 to 1 and M2, M4 and M5 to 0.
    for (int bit = 0; bit < 5; ++bit) settings.Set("M" + std::to_string(bit + 1), options.mode >> bit & 1);
    if (!options.detectCircle) StoreCircle(settings, options.source, LensCircle(options.source));
}

Camera::Camera(IFishEye& fisheye, const HostNames& host, HWND parent, const CameraOptions& options)
    : m_fisheye(fisheye), m_number(options.number), m_settings(host.CameraSection(options.number)) {
    const bool isFisheye = options.kind != FE_CAM_IMV1 && options.kind != FE_CAM_WIDE_ANGLE;
    if (isFisheye && !options.keepSettings) StoreSettings(options, m_settings);
    m_window = fisheye.Open(m_number, parent, options.kind);
    EXPECT_NE(m_window, nullptr) << "Camera " << m_number << " did not open";
    Move(options.place);
}

void Camera::Close() {
    // The exchange lets one caller through, so an explicit Close followed by the destructor closes
    // the camera once.
    if (m_isOpen.exchange(false)) {
        EXPECT_EQ(m_fisheye.Close(m_number), m_number);
    }
}

void Camera::Move(Rect place) const {
    RECT rect = {place.left, place.top, place.right, place.bottom};
    EXPECT_EQ(m_fisheye.MoveCameraWindow(m_number, &rect), m_number);
}

void Camera::Command(int command, int value, void* parameter) const {
    EXPECT_EQ(m_fisheye.SetInfo(m_number, command, value, parameter), m_number);
}

void Camera::Push(const Frame& frame) const {
    EXPECT_EQ(m_fisheye.VideoInput(m_number, frame.Data(), frame.size.width, frame.size.height,
                                   frame.form.format, frame.form.bottomUp),
              m_number);
}

Picture Camera::ShowUntil(const Frame& frame, const PictureTest& test, HWND window) const {
    return WaitForScreen(window ? window : m_window, test, [&] { Push(frame); });
}

Picture Camera::Show(const Frame& frame, HWND window) const {
    // A camera looks for its lens circle in its first frame, which should not be the marker.
    Push(frame);
    ShowSparingly(Frame(frame.size, kMarker, frame.form), ShowsMarkerAboveAndBelow, window);
    // The marker is known to be on the screen by now, so its absence proves that this later push
    // was drawn, even if the same frame was showing before.
    return ShowSparingly(frame, ShowsNoMarker, window);
}

// Every further push would queue one more drawing, which takes an emulated graphics card a second or so.
// The frame is therefore repeated only once it seems to have been dropped.
Picture Camera::ShowSparingly(const Frame& frame, const PictureTest& test, HWND window) const {
    constexpr Duration kPacingMargin(20);
    constexpr ULONGLONG kTimeToDrawMs = kEmulated ? 5000 : 500;
    PumpFor(kPacingMargin);
    Push(frame);
    const ULONGLONG pushed = GetTickCount64();
    // The time of the first push is not renewed. Once 500 ms have passed, or 5000 under emulation,
    // each further call of this function pushes the frame again.
    return WaitForScreen(window ? window : m_window, test, [&] {
        if (GetTickCount64() - pushed > kTimeToDrawMs) Push(frame);
    });
}

Picture Camera::Snapshot() const {
    FESnapShot shot = {};
    EXPECT_EQ(m_fisheye.GetSnapShot(m_number, &shot), m_number);
    return shot.pRGB24 ? Picture::FromRgb24(shot.pRGB24, {shot.nWidth, shot.nHeight}).UpsideDown()
                       : Picture();
}

MenuItems Camera::ReadMenu() const {
    MenuItems items;
    // The items leave through the captured variable, and the menu is dismissed before the function
    // ends, so that it does not stay open over the window.
    AsUser([&] {
        const PopupMenu menu = OpenMenu(m_window);
        items = menu.Items();
        menu.Dismiss();
    });
    return items;
}

void Camera::ChooseFromMenu(UINT id) const {
    AsUser([&] { OpenMenu(m_window).Choose(id); });
}

}  // namespace harness
