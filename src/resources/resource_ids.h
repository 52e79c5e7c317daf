// The numbers of the module's resources. They are macros because the resource compiler reads them too.
// A control's id is unique within its dialog only.
#pragma once

// The fisheye viewer.
#define IDD_VIEWER 152
#define IDC_VIEWER_OK 1036
#define IDC_ZOOM_IN 1042
#define IDC_ZOOM_OUT 1043
#define IDC_DRAG_BOX 1044
#define IDC_GUARD_TOUR 1045

// Image alignment.
#define IDD_ALIGNMENT 155

// Frame rate and hardware.
#define IDD_FRAME_RATE 161
#define IDC_FRC_FPS 159
#define IDC_FRC_HARDWARE_TEST 1036
#define IDC_FRC_FPS_SPIN 1039
#define IDC_FRC_FPS_LABEL 1040
#define IDC_FRC_FPS_APPLY_ALL 1041
#define IDC_FRC_LOW_RES_APPLY_ALL 1042
#define IDC_FRC_LOW_RES 1043
#define IDC_FRC_FRAME 1044
#define IDC_FRC_HARDWARE_APPLY_ALL 1049
#define IDC_FRC_HARDWARE 1050
#define IDC_FRC_RATIO_4_3 1054
#define IDC_FRC_RATIO_16_9 1055
#define IDC_FRC_RATIO_LABEL 1056
#define IDC_FRC_WIDE_VIEW 1063
#define IDC_FRC_WIDE_VIEW_LABEL 1064

// The panomorph viewer.
#define IDD_PANOMORPH 164
#define IDC_PANOMORPH_BUTTON 1036

// The message box.
#define IDD_ERROR_MSG 165
#define IDC_ERROR_TEXT 1056

// The field of view of a wide-angle camera.
#define IDD_FIELD_OF_VIEW 200
#define IDC_FOV_ANGLE_LABEL 1044
#define IDC_FOV_SOURCE_LABEL 1055
#define IDC_FOV_DEWARPED_LABEL 1056
#define IDC_FOV_SLIDER 1057
#define IDC_FOV_ANGLE 1058
#define IDC_FOV_GROUP 1059
#define IDC_FOV_DEGREE_LABEL 1060
#define IDC_FOV_APPLY_ALL 1063

// The source picture-in-picture window.
#define IDD_SOURCE_PIP 202

// The settings dialog with its nested viewer.
#define IDD_SETTINGS 211
#define IDC_SETTINGS_VIEW 1065

// A node pane.
#define IDD_NODE 212
#define IDC_NODE_ZOOM_IN 1066
#define IDC_NODE_ZOOM_OUT 1067
#define IDC_NODE_DRAG_BOX 1068

// Guard tour.
#define IDD_GUARD_TOUR 213
#define IDC_TOUR_ADD 1036
#define IDC_TOUR_NAME 1040
#define IDC_TOUR_DWELL 1041
#define IDC_TOUR_PREVIEW 1042
#define IDC_TOUR_DELETE 1043
#define IDC_TOUR_APPLY 1044
#define IDC_TOUR_DEMO 1045
#define IDC_TOUR_DELETE_ITEM 1046
#define IDC_TOUR_ENABLE 1063
#define IDC_TOUR_PRESETS 1071
#define IDC_TOUR_LIST 1072
#define IDC_TOUR_ORDER 1073
#define IDC_TOUR_ORDER_SCROLL 1074
#define IDC_TOUR_CURRENT_GROUP 1077
#define IDC_TOUR_PRESETS_GROUP 1078
#define IDC_TOUR_SETUP_GROUP 1079
#define IDC_TOUR_PRESET_LABEL 1080
#define IDC_TOUR_NAME_LABEL 1081
#define IDC_TOUR_DWELL_LABEL 1082
#define IDC_TOUR_SECONDS_LABEL 1083
#define IDC_TOUR_ORDER_LABEL 1084

// The skins of the tool buttons.
#define IDB_ZOOM_IN 180
#define IDB_ZOOM_IN_ON 179
#define IDB_ZOOM_OUT 184
#define IDB_ZOOM_OUT_ON 182
#define IDB_ZOOM_MASK 209
#define IDB_DRAG_BOX 206
#define IDB_DRAG_BOX_ON 207
#define IDB_DRAG_BOX_MASK 208

// Other pictures. The warning sign is on black, centred in the left 192 of its 256 columns.
#define IDB_FISHEYE_VIEW 166
#define IDB_QUAD_VIEW 167
#define IDB_WARNING_SIGN 195
#define IDB_HARDWARE 196

// Cursors.
#define IDCUR_ARROW 156
#define IDCUR_CROSSHAIR 157
#define IDCUR_MOVE 158
#define IDCUR_RESIZE_HORIZONTAL 159
#define IDCUR_RESIZE_VERTICAL 160
#define IDCUR_ZOOM_IN 174
#define IDCUR_ZOOM_OUT 175
#define IDCUR_DRAG_BOX 210

// Icons.
#define IDI_ORBILENS 101
#define IDI_WARNING_SIGN 198
