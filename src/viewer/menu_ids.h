// The command ids of the fisheye and the panomorph viewer. Hosts know them: they find them in the menus
// that they hand over, and send them as WM_COMMAND. The tool buttons' ids are in resource_ids.h.
#pragma once

namespace orbilens {

enum : int {
    ID_OPEN_FILE = 32804,
    ID_ALIGNMENT = 32808,
    ID_RESTORE_CIRCLE = 32810,
    ID_MODE_QUAD = 32811,
    ID_MODE_360 = 32812,
    ID_MODE_180 = 32813,
    ID_FULL_SCREEN = 32817,
    ID_AUTOPAN_ON = 32818,
    ID_AUTOPAN_OFF = 32819,
    ID_RESERVED_1 = 32823,  // these two do nothing, but are never handed to the host
    ID_RESERVED_2 = 32824,
    ID_MODE_CENTER = 32825,
    ID_MODE_SINGLE = 32826,
    ID_AUTOPAN_HIGH = 32827,
    ID_AUTOPAN_MIDDLE = 32828,
    ID_AUTOPAN_LOW = 32829,
    ID_SHOW_SOURCE = 32830,
    ID_SETTINGS = 32832,

    ID_IMV1_PTZ = 32834,
    ID_IMV1_QUAD = 32835,
    ID_IMV1_PERI = 32836,
    ID_IMV1_CEILING = 32837,
    ID_IMV1_GROUND = 32838,
    ID_IMV1_WALL = 32839,
    ID_IMV1_AUTOPAN = 32844,

    ID_ZOOM_IN = 32845,
    ID_ZOOM_OUT = 32846,
    ID_MOUNT_CEILING = 32853,
    ID_MOUNT_WALL = 32854,
    ID_MOUNT_GROUND = 32856,
    ID_RATIO_4_3 = 32857,
    ID_RATIO_16_9 = 32858,
    ID_ANTICLOCKWISE = 32859,
    ID_TRACKING = 32861,
    ID_TRACKING_SETUP = 32862,
    ID_LENS_170 = 32863,
    ID_LENS_162 = 32864,
    ID_GUARD_TOUR = 32865,
    ID_DISABLE_PIP = 32867,
    ID_PPTZ_FISHEYE = 32868,
    ID_PPTZ_360 = 32869,
};

}  // namespace orbilens
