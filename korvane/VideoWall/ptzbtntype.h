#pragma once

#include <QMetaType>

namespace VideoWall {

// Events of the wall PTZ panel. 0-7 and 10-15 are continuous moves (a press starts, a release stops);
// the rest are single events.
enum PTZBtnType_e {
    PTZ_BTN_UP = 0,
    PTZ_BTN_DOWN = 1,
    PTZ_BTN_LEFT = 2,
    PTZ_BTN_RIGHT = 3,
    PTZ_BTN_LEFT_UP = 4,
    PTZ_BTN_LEFT_DOWN = 5,
    PTZ_BTN_RIGHT_UP = 6,
    PTZ_BTN_RIGHT_DOWN = 7,
    PTZ_BTN_3D_START = 8,
    PTZ_BTN_3D_STOP = 9,
    PTZ_BTN_ZOOM_INC = 10,
    PTZ_BTN_ZOOM_DEC = 11,
    PTZ_BTN_FOCUS_INC = 12,
    PTZ_BTN_FOCUS_DEC = 13,
    PTZ_BTN_APERTURE_INC = 14,
    PTZ_BTN_APERTURE_DEC = 15,
    PTZ_BTN_MENU_UP = 16,
    PTZ_BTN_MENU_DOWN = 17,
    PTZ_BTN_MENU_LEFT = 18,
    PTZ_BTN_MENU_RIGHT = 19,
    PTZ_BTN_MENU_ENTER = 20,
    PTZ_BTN_MENU_OPEN = 21,
    PTZ_BTN_MENU_CLOSE = 22,
    PTZ_BTN_PRESET_LOCATE = 23,
    PTZ_BTN_PRESET_SET = 24,
    PTZ_BTN_PRESET_DELETE = 25,
    PTZ_BTN_AUTOROTATE_START = 26,
    PTZ_BTN_AUTOROTATE_STOP = 27,
    PTZ_BTN_SCAN_SET_LEFT = 28,
    PTZ_BTN_SCAN_SET_RIGHT = 29,
    PTZ_BTN_SCAN_START = 30,
    PTZ_BTN_SCAN_STOP = 31,
    PTZ_BTN_PATTERN_SET_START = 32,
    PTZ_BTN_PATTERN_SET_STOP = 33,
    PTZ_BTN_PATTERN_START = 34,
    PTZ_BTN_PATTERN_STOP = 35,
    PTZ_BTN_ASSTST_START = 36,
    PTZ_BTN_ASSTST_STOP = 37,
};

// Whether the code is a continuous move, stopped by a release.
inline bool IsContinuousPtzCode(int code)
{
    return (code >= PTZ_BTN_UP && code <= PTZ_BTN_RIGHT_DOWN) ||
           (code >= PTZ_BTN_ZOOM_INC && code <= PTZ_BTN_APERTURE_DEC);
}

} // namespace VideoWall

Q_DECLARE_METATYPE(VideoWall::PTZBtnType_e)
