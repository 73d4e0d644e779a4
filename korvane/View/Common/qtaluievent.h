#pragma once

#include <QEvent>
#include <QStringList>
#include <cstddef>
#include <type_traits>

#include "View/Common/qtaluieventcodes.h"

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

namespace TalUIEventDetail {

void Send(QObject* receiver, int code, quint64 value, void* pointer);
void Post(QObject* receiver, int code, quint64 value, void* pointer);

template <typename T>
quint64 EncodeValue(T value)
{
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return 0;
    } else if constexpr (std::is_pointer_v<T>) {
        return quint64(reinterpret_cast<quintptr>(value));
    } else {
        static_assert(std::is_integral_v<T>, "a UI event value is a number or an address");
        return quint64(value);
    }
}

template <typename T>
T DecodeValue(quint64 value)
{
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return nullptr;
    } else if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<T>(quintptr(value));
    } else {
        return static_cast<T>(value);
    }
}

template <typename T>
void* EncodePointer(T pointer)
{
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return nullptr;
    } else if constexpr (std::is_pointer_v<T>) {
        return const_cast<void*>(static_cast<const void*>(pointer));
    } else {
        static_assert(std::is_integral_v<T>, "a UI event pointer is an address or a number in its bits");
        return reinterpret_cast<void*>(qintptr(pointer));
    }
}

template <typename T>
T DecodePointer(void* pointer)
{
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return nullptr;
    } else if constexpr (std::is_same_v<T, bool>) {
        return pointer != nullptr;
    } else if constexpr (std::is_pointer_v<T>) {
        return static_cast<T>(pointer);
    } else {
        return static_cast<T>(reinterpret_cast<qintptr>(pointer));
    }
}

template <typename Payload, typename = void>
struct IsPostable : std::false_type {
};
template <typename Payload>
struct IsPostable<Payload, std::void_t<decltype(Payload::Postable)>> : std::bool_constant<Payload::Postable> {
};

} // namespace TalUIEventDetail

template <int Code>
using TalUIEventValue = typename TalUIEventPayload<Code>::Value;
template <int Code>
using TalUIEventPointer = typename TalUIEventPayload<Code>::Pointer;

// Delivers at once: the receiver has answered when this returns. A null receiver gets nothing.
template <int Code>
void SendUIEvent(QObject* receiver, TalUIEventValue<Code> value = {}, TalUIEventPointer<Code> pointer = {})
{
    TalUIEventDetail::Send(receiver, Code, TalUIEventDetail::EncodeValue(value),
                           TalUIEventDetail::EncodePointer(pointer));
}

// Queues the event; only for codes whose value and pointer carry no addresses.
template <int Code>
void PostUIEvent(QObject* receiver)
{
    static_assert(TalUIEventDetail::IsPostable<TalUIEventPayload<Code>>::value,
                  "only a code that carries no address may wait in the queue");
    TalUIEventDetail::Post(receiver, Code, 0, nullptr);
}

// A reader's view of the event's fields, in the types its code carries; call only after checking the code.
template <int Code>
TalUIEventValue<Code> UIEventValue(const QTalUIEvent& event)
{
    Q_ASSERT(event.m_code == Code);
    return TalUIEventDetail::DecodeValue<TalUIEventValue<Code>>(event.m_value);
}

template <int Code>
TalUIEventPointer<Code> UIEventPointer(const QTalUIEvent& event)
{
    Q_ASSERT(event.m_code == Code);
    return TalUIEventDetail::DecodePointer<TalUIEventPointer<Code>>(event.m_pointer);
}

// The 22 translated module keys in module-index order; translated once, at the first call.
QStringList GetAllModuleIds();
