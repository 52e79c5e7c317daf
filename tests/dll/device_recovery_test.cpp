// No screen saver takes the device away here, and memory never runs out, so the tests speak in the card's
// place: all objects of a kind share one table of operations, and they replace one entry.
#include <d3d9.h>

#include <mutex>
#include <optional>
#include <utility>

#include "dll/harness/harness.h"

namespace harness {
namespace {

class Direct3D {
public:
    Direct3D() {
        const auto create = reinterpret_cast<decltype(&Direct3DCreate9)>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"d3d9.dll"), "Direct3DCreate9")));
        m_object = create(D3D_SDK_VERSION);
    }
    Direct3D(const Direct3D&) = delete;
    ~Direct3D() { m_object->Release(); }

    void** Operations() const { return *reinterpret_cast<void***>(m_object); }

    void** DeviceOperations() const {
        IDirect3DDevice9* const device = CreateDevice();
        void** const operations = *reinterpret_cast<void***>(device);
        device->Release();
        return operations;
    }

    void** SurfaceOperations() const {
        IDirect3DDevice9* const device = CreateDevice();
        IDirect3DSurface9* surface = nullptr;
        const HRESULT result = device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
        device->Release();
        if (FAILED(result)) throw std::runtime_error("no back buffer");
        void** const operations = *reinterpret_cast<void***>(surface);
        surface->Release();
        return operations;
    }

private:
    IDirect3DDevice9* CreateDevice() const {
        D3DPRESENT_PARAMETERS parameters{.BackBufferWidth = 16,
                                         .BackBufferHeight = 16,
                                         .SwapEffect = D3DSWAPEFFECT_COPY,
                                         .Windowed = TRUE};
        IDirect3DDevice9* device = nullptr;
        if (FAILED(m_object->CreateDevice(0, D3DDEVTYPE_HAL, GetDesktopWindow(),
                                          D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device))) {
            throw std::runtime_error("no Direct3D device");
        }
        return device;
    }

    IDirect3D9* m_object;
};

// Stands in for one operation while it lives.
class Replacement {
public:
    Replacement(void** entry, void* function) : m_entry(entry), m_original(Replace(function)) {}
    Replacement(const Replacement&) = delete;
    ~Replacement() { Replace(m_original); }

private:
    void* Replace(void* function) const {
        DWORD protection = 0;
        VirtualProtect(m_entry, sizeof *m_entry, PAGE_READWRITE, &protection);
        void* const previous = std::exchange(*m_entry, function);
        VirtualProtect(m_entry, sizeof *m_entry, protection, &protection);
        return previous;
    }

    void** const m_entry;
    void* const m_original;
};

// While it lives, every device reports the state that the test chooses, and shows nothing unless it is sound.
class LostDevice {
public:
    // D3DERR_DEVICENOTRESET is reported once: the device that replaces that one is sound.
    static void Become(HRESULT state) {
        s_asked = 0;
        s_state = state;
    }
    static int TimesAsked() { return s_asked; }

private:
    static HRESULT WINAPI Answer(IDirect3DDevice9*) {
        ++s_asked;
        return s_state == D3DERR_DEVICENOTRESET ? s_state.exchange(D3D_OK) : s_state.load();
    }

    static HRESULT WINAPI Present(IDirect3DDevice9* device, const RECT* from, const RECT* to, HWND window,
                                  const RGNDATA* dirty) {
        return s_state == D3D_OK ? s_present(device, from, to, window, dirty) : D3DERR_DEVICELOST;
    }

    static void** FindOperations() {
        void** const operations = Direct3D().DeviceOperations();
        s_present = reinterpret_cast<decltype(s_present)>(operations[kPresent]);
        return operations;
    }

    static constexpr int kTestCooperativeLevel = 3;
    static constexpr int kPresent = 17;
    static inline std::atomic<HRESULT> s_state = D3D_OK;
    static inline std::atomic<int> s_asked = 0;
    static inline decltype(&Present) s_present = nullptr;

    void** const m_operations = FindOperations();
    const Replacement m_answer{m_operations + kTestCooperativeLevel, reinterpret_cast<void*>(&Answer)};
    const Replacement m_present{m_operations + kPresent, reinterpret_cast<void*>(&Present)};
};

// While it lives, the card has no room for a back buffer wider than kWidest.
class SmallCard {
public:
    static constexpr int kWidest = 3000;

private:
    static HRESULT WINAPI CreateDevice(IDirect3D9* direct3D, UINT adapter, D3DDEVTYPE type, HWND window,
                                       DWORD flags, D3DPRESENT_PARAMETERS* parameters,
                                       IDirect3DDevice9** device) {
        if (parameters->BackBufferWidth > kWidest) return D3DERR_OUTOFVIDEOMEMORY;
        return s_create(direct3D, adapter, type, window, flags, parameters, device);
    }

    static void** FindEntry() {
        constexpr int kCreateDevice = 16;
        void** const entry = Direct3D().Operations() + kCreateDevice;
        s_create = reinterpret_cast<decltype(s_create)>(*entry);
        return entry;
    }

    static inline decltype(&CreateDevice) s_create = nullptr;
    const Replacement m_create{FindEntry(), reinterpret_cast<void*>(&CreateDevice)};
};

// While it lives, the card shows a picture only when it is asked for the next one, when its back buffer is
// locked, or when the test lets it: a real card takes its own time.
class LateCard {
public:
    static bool HasWaiting() {
        const std::lock_guard lock(s_mutex);
        return s_waiting.has_value();
    }

    // Shows the waiting picture, if any, before returning.
    static void ShowWaiting() {
        const std::lock_guard lock(s_mutex);
        if (!s_waiting) return;
        const Waiting waiting = *std::exchange(s_waiting, std::nullopt);
        s_present(waiting.device, &waiting.from, &waiting.to, waiting.window, nullptr);
        IDirect3DSurface9* backBuffer = nullptr;
        if (FAILED(waiting.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) return;
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(s_lock(backBuffer, &locked, nullptr, D3DLOCK_READONLY))) backBuffer->UnlockRect();
        backBuffer->Release();
    }

private:
    struct Waiting {
        IDirect3DDevice9* device;
        RECT from;
        RECT to;
        HWND window;
    };

    static HRESULT WINAPI Present(IDirect3DDevice9* device, const RECT* from, const RECT* to, HWND window,
                                  const RGNDATA* dirty) {
        // The library presents a part of its back buffer into a window of its own.
        if (!from || !to || !window) return s_present(device, from, to, window, dirty);
        ShowWaiting();
        const std::lock_guard lock(s_mutex);
        s_waiting = Waiting{device, *from, *to, window};
        return D3D_OK;
    }

    static HRESULT WINAPI LockRect(IDirect3DSurface9* surface, D3DLOCKED_RECT* locked, const RECT* area,
                                   DWORD flags) {
        ShowWaiting();
        return s_lock(surface, locked, area, flags);
    }

    // Also forgets what an earlier card kept, whose device may be gone.
    static void** FindDeviceOperations() {
        void** const operations = Direct3D().DeviceOperations();
        s_present = reinterpret_cast<decltype(s_present)>(operations[kPresent]);
        s_waiting.reset();
        return operations;
    }

    static void** FindSurfaceOperations() {
        void** const operations = Direct3D().SurfaceOperations();
        s_lock = reinterpret_cast<decltype(s_lock)>(operations[kLockRect]);
        return operations;
    }

    static constexpr int kPresent = 17;
    static constexpr int kLockRect = 13;
    static inline std::mutex s_mutex;
    static inline std::optional<Waiting> s_waiting;
    static inline decltype(&Present) s_present = nullptr;
    static inline decltype(&LockRect) s_lock = nullptr;

    const Replacement m_present{FindDeviceOperations() + kPresent, reinterpret_cast<void*>(&Present)};
    const Replacement m_lock{FindSurfaceOperations() + kLockRect, reinterpret_cast<void*>(&LockRect)};
};

using DeviceRecovery = DllTest;

TEST_F(DeviceRecovery, ALostDeviceIsLeftAloneUntilItCanBeReplaced) {
    const Camera* const cameras[] = {&Open({.place = {0, 0, 400, 300}}),
                                     &Open({.number = 1, .place = {400, 0, 800, 300}, .mode = FE_VIEW_360})};
    for (const Camera* camera : cameras) camera->ShowUntil(Frame(kSourceSize, kRed), IsMostly(kRed));
    const LostDevice card;

    // These are the last frames, as when a recording is paused.
    card.Become(D3DERR_DEVICELOST);
    for (const Camera* camera : cameras) camera->Push(Frame(kSourceSize, kGreen));
    ASSERT_TRUE(WaitUntil([&] { return card.TimesAsked() >= 6; }));
    EXPECT_EQ(m_traces.Count("Zorim_DestroyD3DResource_OK"), 0);

    card.Become(D3DERR_DEVICENOTRESET);
    for (const Camera* camera : cameras) WaitForScreen(camera->Window(), IsMostly(kGreen));
    EXPECT_EQ(m_traces.Count("Zorim_FEGPU_ReCreateDevice"), 1);
}

TEST_F(DeviceRecovery, TrackingGoesOnWithTheNewDevice) {
    constexpr UINT kTracking = 32861;
    const Camera& camera = Open({.mode = FE_VIEW_360});
    camera.Settings().Set("Fish_ObjectTracking", 1);
    // The right view of a tracking 360 mode has a red frame.
    const auto isTracking = [](const Picture& shown) {
        return Distance(shown.At({480, 1}), Rgb(235, 0, 0)) <= 32 &&
               Distance(shown.At({637, 150}), Rgb(235, 0, 0)) <= 32;
    };
    const Frame room(RoomPicture());
    camera.ShowUntil(room, isTracking);

    const LostDevice card;
    card.Become(D3DERR_DEVICENOTRESET);
    EXPECT_TRUE(m_traces.WaitFor("Zorim_FEGPU_ReCreateDevice"));
    camera.ShowUntil(room, isTracking);
    EXPECT_TRUE(camera.ReadMenu().IsTicked(kTracking));
}

TEST_F(DeviceRecovery, APausedViewerThatLeavesTheCardIsDrawnWhole) {
    const Camera& camera = Open({.place = {0, 0, 400, 300}});
    const Frame room(RoomPicture());
    camera.Show(room);
    const Camera& reference = Open({.number = 1, .place = {400, 0, 800, 300}, .path = Path::Processor});
    const Picture expected = reference.Show(room);
    const auto isExpected = [&](const Picture& shown) { return Difference(shown, expected) < 8; };

    // The last frame's picture is still on its way to the window when the viewer leaves the card.
    const LateCard card;
    camera.Push(room);
    ASSERT_TRUE(WaitUntil(LateCard::HasWaiting));
    // This command has the viewer read its settings again.
    camera.Settings().Set("Local_HardWare_SpeedUp", 0);
    camera.Command(FE_CMD_SET_FE_PARAMS);
    WaitForScreen(camera.Window(), isExpected);
    LateCard::ShowWaiting();
    const Picture shown = WaitForStillScreen(camera.Window());
    EXPECT_TRUE(isExpected(shown)) << shown;
}

TEST_F(DeviceRecovery, TheBackBufferGrowsAsFarAsTheCardAllows) {
    const Camera& ordinary = Open({.place = {0, 0, 400, 300}});
    const Camera& wide = Open({.number = 1, .place = {0, 300, 400, 500}, .mode = FE_VIEW_DUAL_180});
    const Frame green(kSourceSize, kGreen);
    wide.ShowUntil(green, IsMostly(kGreen));
    const SmallCard card;

    wide.Move({0, 300, SmallCard::kWidest + 500, 500});
    ordinary.ShowUntil(green, IsMostly(kGreen));
    EXPECT_EQ(m_traces.Count("Zorim_CreateDevice_Fail"), 1);

    wide.Move({0, 300, SmallCard::kWidest, 500});
    const Picture snapshot = wide.Snapshot();
    EXPECT_TRUE(IsMostly(kGreen)(snapshot)) << snapshot;
    EXPECT_EQ(m_traces.Count("Zorim_CreateDevice_Fail"), 1);
}

}  // namespace
}  // namespace harness
