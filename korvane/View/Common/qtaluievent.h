#pragma once

#include <QEvent>
#include <QStringList>

class QObject;

// Module indexes: the order of the module keys, of the home-page tiles and of the module rights.
enum eModuleIndex {
    REALPLAY_MODULE = 0,
    ACS_MODULE = 1,
    VDP_MODULE = 2,
    TVWALL_MODULE = 3,
    EVENT_MODULE = 4,
    ALARMHOST_MODULE = 5,
    ATTENDANCE_MODULE = 6,
    TARGETDETECT_MODULE = 7,
    FACEDETECT_MODULE = 8,
    IOT_MODULE = 9,
    PLAYBACK_MODULE = 10,
    PERSONCOUNT_MODULE = 11,
    HOT_IMAGE_MODULE = 12,
    LOG_MODULE = 13,
    THM_IMAGE_MODULE = 14,
    DEV_MANAGE_MODULE = 15,
    DEV_CFG_MODULE = 16,
    EVENT_CFG_MODULE = 17,
    TOUR_MODULE = 18,
    STORAGE_MODULE = 19,
    USER_MODULE = 20,
    DEFAULTPAGE_MODULE = 21,
    MODULE_COUNT = 22
};

// Codes of the client's own UI event.
enum eTalUIEventCode {
    UIEVENT_CLOSE_WARNING = 100,    // value: address of an empty QString the page fills with its warning
    UIEVENT_WINDOW_ACTIVE = 104,
    UIEVENT_WINDOW_INACTIVE = 105,
    UIEVENT_RECOVER_RECORD = 106,   // value: tab position; pointer: QRecoverSubWndBase** holding null
    UIEVENT_PLAY_CHANNEL = 107,
    UIEVENT_PLAY_SAVED_VIEW = 108,
    UIEVENT_SELECT_DEVICE = 112,
    UIEVENT_SELECT_CHANNEL = 113
};

// The frame's message to a module page. It owns nothing: every address it carries points into the
// sender's data, which lives until the event has been handled.
class QTalUIEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(1001);

    QTalUIEvent(int code, quint64 value, void* pointer);

    int m_code;
    quint64 m_value;
    void* m_pointer;
};

// Delivers at once: the receiver has answered when this returns. A null receiver gets nothing.
void SendUIEvent(QObject* receiver, int code, quint64 value, void* pointer);
// Queues the event; only for codes whose value and pointer carry no addresses (104, 105).
void PostUIEvent(QObject* receiver, int code, quint64 value, void* pointer);
// The 22 translated module keys in module-index order; translated once, at the first call.
QStringList GetAllModuleIds();
