#pragma once

#include <QtGlobal>
#include <cstddef>

class QString;
class QRecoverSubWndBase;

// Codes of the client's own UI event.
enum eTalUIEventCode {
    UIEVENT_CLOSE_WARNING = 100,
    UIEVENT_WINDOW_ACTIVE = 104,
    UIEVENT_WINDOW_INACTIVE = 105,
    UIEVENT_RECOVER_RECORD = 106,
    UIEVENT_PLAY_CHANNEL = 107,
    UIEVENT_PLAY_SAVED_VIEW = 108,
    UIEVENT_WINDOW_COMMAND = 109,
    UIEVENT_PTZ_COMMAND = 110,
    UIEVENT_SELECT_DEVICE = 112,
    UIEVENT_SELECT_CHANNEL = 113
};

// What each code carries, in the types its readers take. The event's value and pointer fields are untyped
// (a 64-bit number and a void*); sending and reading through this table is what keeps a sender from handing a
// reader an address of a narrower object than the one it writes. A code missing here cannot be sent.
// `std::nullptr_t` means the field carries nothing (sent as 0 / null); an integer in the pointer field is a
// number carried in the pointer's bits.
template <int Code>
struct TalUIEventPayload;

template <>
struct TalUIEventPayload<UIEVENT_CLOSE_WARNING> {
    using Value = QString*; // empty on entry; the page writes its closing warning
    using Pointer = std::nullptr_t;
};

template <>
struct TalUIEventPayload<UIEVENT_WINDOW_ACTIVE> {
    using Value = std::nullptr_t;
    using Pointer = std::nullptr_t;
    static constexpr bool Postable = true;
};

template <>
struct TalUIEventPayload<UIEVENT_WINDOW_INACTIVE> {
    using Value = std::nullptr_t;
    using Pointer = std::nullptr_t;
    static constexpr bool Postable = true;
};

template <>
struct TalUIEventPayload<UIEVENT_RECOVER_RECORD> {
    using Value = int;                    // the tab's position in its window
    using Pointer = QRecoverSubWndBase**; // holds null on entry; the page stores a record it gives away
};

template <>
struct TalUIEventPayload<UIEVENT_PLAY_CHANNEL> {
    using Value = const char*; // the channel identifier, zero-terminated
    using Pointer = qint64*;   // the playback page's result
};

template <>
struct TalUIEventPayload<UIEVENT_PLAY_SAVED_VIEW> {
    using Value = const qint32*; // the view's item id
    using Pointer = qint64*;     // the group id in its low 32 bits on entry, the playback page's result after
};

template <>
struct TalUIEventPayload<UIEVENT_WINDOW_COMMAND> {
    using Value = qint64; // a window command, or a window count for a split
    using Pointer = bool; // true: the value is a window command
};

template <>
struct TalUIEventPayload<UIEVENT_PTZ_COMMAND> {
    using Value = int;         // the PTZ command
    using Pointer = qintptr;   // -1, or the parameter in the low byte and the speed in the second
};

template <>
struct TalUIEventPayload<UIEVENT_SELECT_DEVICE> {
    using Value = qint64; // device id
    using Pointer = std::nullptr_t;
};

template <>
struct TalUIEventPayload<UIEVENT_SELECT_CHANNEL> {
    using Value = qint64; // numeric channel id
    using Pointer = std::nullptr_t;
};
