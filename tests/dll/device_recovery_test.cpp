// No screen saver takes the device away here, so the test speaks in the card's place: all devices of a
// process share one table of operations, and it replaces one entry.
#include <d3d9.h>

#include "dll/harness/harness.h"

namespace harness {
namespace {

// While it lives, every device reports the state that the test chooses.
class LostDevice {
public:
    LostDevice() {
        const auto create = reinterpret_cast<decltype(&Direct3DCreate9)>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"d3d9.dll"), "Direct3DCreate9")));
        IDirect3D9* const direct3D = create(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters{.BackBufferWidth = 16,
                                         .BackBufferHeight = 16,
                                         .SwapEffect = D3DSWAPEFFECT_COPY,
                                         .Windowed = TRUE};
        IDirect3DDevice9* device = nullptr;
        if (FAILED(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, GetDesktopWindow(),
                                          D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device))) {
            throw std::runtime_error("no Direct3D device");
        }
        constexpr int kTestCooperativeLevel = 3;
        m_entry = *reinterpret_cast<void***>(device) + kTestCooperativeLevel;
        device->Release();
        direct3D->Release();
        m_original = Replace(reinterpret_cast<void*>(&Answer));
    }
    ~LostDevice() { Replace(m_original); }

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

    void* Replace(void* function) const {
        DWORD protection = 0;
        VirtualProtect(m_entry, sizeof *m_entry, PAGE_READWRITE, &protection);
        void* const previous = std::exchange(*m_entry, function);
        VirtualProtect(m_entry, sizeof *m_entry, protection, &protection);
        return previous;
    }

    static inline std::atomic<HRESULT> s_state = D3D_OK;
    static inline std::atomic<int> s_asked = 0;
    void** m_entry;
    void* m_original;
};

using DeviceRecovery = DllTest;

TEST_F(DeviceRecovery, ALostDeviceIsLeftAloneUntilItCanBeReplaced) {
    const Camera& first = Open({.place = {0, 0, 400, 300}});
    const Camera& second = Open({.number = 1, .place = {400, 0, 800, 300}, .mode = FE_VIEW_360});
    const Frame room(RoomPicture());
    const Picture firstBefore = first.Show(room);
    const Picture secondBefore = second.Show(room);
    const LostDevice card;

    card.Become(D3DERR_DEVICELOST);
    ASSERT_TRUE(WaitUntil([&] { return card.TimesAsked() >= 3; }));
    EXPECT_EQ(m_traces.Count("Zorim_DestroyD3DResource_OK"), 0);

    card.Become(D3DERR_DEVICENOTRESET);
    ASSERT_TRUE(m_traces.WaitFor("Zorim_DestroyD3DResource_OK"));
    EXPECT_TRUE(LooksLike(first.Show(room), firstBefore));
    EXPECT_TRUE(LooksLike(second.Show(room), secondBefore));
    EXPECT_EQ(m_traces.Count("Zorim_FEGPU_ReCreateDevice"), 1);
}

}  // namespace
}  // namespace harness
