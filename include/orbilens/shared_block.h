// The memory through which a host that is short of address space has cameras rendered by partner processes.
//
// A host that wants this creates a file mapping of sizeof(tagFisheyeShareMem) bytes before it opens a camera,
// and fills the fields marked "creator". The mapping's name is the host identifier, "_" and the file name of
// the host's executable. All else is the business of the library and of the partner program.
//
// Handles and addresses take 32 bits in both builds. Whoever carries out a request sets it back.
#pragma once

#include "commands.h"
#include "types.h"

enum : int {
    FE_PARTNER_CAMERAS = 512,  // higher numbers are always rendered in the host
    FE_NO_MOUNT_REQUEST = 4,
    FE_OUTPUT_BUFFERS = 5,  // the last one takes snapshots
};

// The kinds of picture that a partner delivers: RGB24, bottom row first.
enum : int {
    FE_OUTPUT_QUAD,
    FE_OUTPUT_PANEL,
    FE_OUTPUT_STRIP,
    FE_OUTPUT_180,
    FE_OUTPUT_SINGLE,
    FE_OUTPUT_SNAPSHOT,
    FE_OUTPUT_KINDS
};

// Where a camera is in an array marked "downward".
constexpr int FEDownward(int nCam) {
    return FE_PARTNER_CAMERAS - 1 - nCam;
}

#pragma pack(push, 1)

struct FESharedSize {
    int width;
    int height;
};

struct FESharedRect {
    int left;
    int top;
    int right;
    int bottom;
};

struct FEOutputSizes {
    int width[FE_MAX_CAMERAS];
    int height[FE_MAX_CAMERAS];
};

// The numbers of the last set of pictures begun and finished. They are whole while both are equal and not 0.
struct FEFrameReady {
    UINT begun;
    UINT finished;
};

struct tagFisheyeShareMem {
    int currentCamera;    // whose data the host changed last
    int keptCamera;       // creator: the camera whose partner outlives Close, or -1
    int startingCamera;   // for which a partner is being started
    char hostName[40];    // creator
    char hostSuffix[40];  // creator
    BYTE reserved1[4];
    UINT partnerId[FE_MAX_CAMERAS];      // process id; 0 when the camera has no partner
    UINT hostId;                         // creator: the host's process id
    UINT partnerHandle[FE_MAX_CAMERAS];  // valid in the host
    UINT outputProcess;                  // creator: the host's handle of itself
    BYTE reserved2[4];
    UINT viewerWindow[FE_MAX_CAMERAS];   // of the viewer in the partner
    UINT programWindow[FE_MAX_CAMERAS];  // of the partner program
    int inputWidth[FE_MAX_CAMERAS];
    int inputHeight[FE_MAX_CAMERAS];
    UINT inputCount[FE_MAX_CAMERAS];  // starts at 0; odd while a frame is being written
    BYTE partnerReady;
    BYTE bottomUp[FE_MAX_CAMERAS];
    BYTE showSourceRequest[FE_MAX_CAMERAS];  // 1 toggles the source picture
    BYTE lensChanged[FE_PARTNER_CAMERAS];
    BYTE wall180[FE_PARTNER_CAMERAS];  // downward
    BYTE pause[FE_PARTNER_CAMERAS];
    BYTE tracking[FE_PARTNER_CAMERAS];  // downward
    BYTE snapshotRequest[FE_MAX_CAMERAS];
    FEOutputSizes outputSizes[FE_OUTPUT_KINDS];  // partner
    short mountRequest[FE_MAX_CAMERAS];          // FE_MOUNT_*, or FE_NO_MOUNT_REQUEST
    short modeRequest[FE_MAX_CAMERAS];           // FE_VIEW_*, or 0
    BYTE reserved3[2042];
    short writeSource;  // of the last FE_CMD_WRITE_TO_INI
    short writeTargets[2];
    short zoomRequest[FE_PARTNER_CAMERAS];    // 1 toggles the zoom-in tool, 2 the zoom-out tool
    short trackingSetup[FE_PARTNER_CAMERAS];  // downward
    short lensU[FE_MAX_CAMERAS];              // in pixels of the largest frame handed over
    short lensV[FE_MAX_CAMERAS];
    short lensLr[FE_MAX_CAMERAS];
    short lensSr[FE_MAX_CAMERAS];
    short lowRes[FE_MAX_CAMERAS];
    FESharedRect windowRect[FE_MAX_CAMERAS];
    FESharedSize clientSize[FE_PARTNER_CAMERAS];
    FEFrameReady frameReady[FE_PARTNER_CAMERAS];            // downward; partner
    UINT inputBuffer[FE_MAX_CAMERAS];                       // an address in the partner
    UINT outputBuffers[FE_OUTPUT_BUFFERS][FE_MAX_CAMERAS];  // addresses in the host
    BYTE bestQuality[FE_PARTNER_CAMERAS];
    BYTE lens170[FE_PARTNER_CAMERAS];  // downward
};

#pragma pack(pop)

FE_PIN_SIZE(tagFisheyeShareMem, 151661);
FE_PIN(tagFisheyeShareMem, keptCamera, 4);
FE_PIN(tagFisheyeShareMem, startingCamera, 8);
FE_PIN(tagFisheyeShareMem, hostName, 12);
FE_PIN(tagFisheyeShareMem, hostSuffix, 52);
FE_PIN(tagFisheyeShareMem, partnerId, 96);
FE_PIN(tagFisheyeShareMem, hostId, 4192);
FE_PIN(tagFisheyeShareMem, partnerHandle, 4196);
FE_PIN(tagFisheyeShareMem, outputProcess, 8292);
FE_PIN(tagFisheyeShareMem, viewerWindow, 8300);
FE_PIN(tagFisheyeShareMem, programWindow, 12396);
FE_PIN(tagFisheyeShareMem, inputWidth, 16492);
FE_PIN(tagFisheyeShareMem, inputHeight, 20588);
FE_PIN(tagFisheyeShareMem, inputCount, 24684);
FE_PIN(tagFisheyeShareMem, partnerReady, 28780);
FE_PIN(tagFisheyeShareMem, bottomUp, 28781);
FE_PIN(tagFisheyeShareMem, showSourceRequest, 29805);
FE_PIN(tagFisheyeShareMem, lensChanged, 30829);
FE_PIN(tagFisheyeShareMem, wall180, 31341);
FE_PIN(tagFisheyeShareMem, pause, 31853);
FE_PIN(tagFisheyeShareMem, tracking, 32365);
FE_PIN(tagFisheyeShareMem, snapshotRequest, 32877);
FE_PIN(tagFisheyeShareMem, outputSizes, 33901);
FE_PIN(tagFisheyeShareMem, mountRequest, 83053);
FE_PIN(tagFisheyeShareMem, modeRequest, 85101);
FE_PIN(tagFisheyeShareMem, writeSource, 89191);
FE_PIN(tagFisheyeShareMem, writeTargets, 89193);
FE_PIN(tagFisheyeShareMem, zoomRequest, 89197);
FE_PIN(tagFisheyeShareMem, trackingSetup, 90221);
FE_PIN(tagFisheyeShareMem, lensU, 91245);
FE_PIN(tagFisheyeShareMem, lensV, 93293);
FE_PIN(tagFisheyeShareMem, lensLr, 95341);
FE_PIN(tagFisheyeShareMem, lensSr, 97389);
FE_PIN(tagFisheyeShareMem, lowRes, 99437);
FE_PIN(tagFisheyeShareMem, windowRect, 101485);
FE_PIN(tagFisheyeShareMem, clientSize, 117869);
FE_PIN(tagFisheyeShareMem, frameReady, 121965);
FE_PIN(tagFisheyeShareMem, inputBuffer, 126061);
FE_PIN(tagFisheyeShareMem, outputBuffers, 130157);
FE_PIN(tagFisheyeShareMem, bestQuality, 150637);
FE_PIN(tagFisheyeShareMem, lens170, 151149);
