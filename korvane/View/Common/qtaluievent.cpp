#include "View/Common/qtaluievent.h"

#include <QCoreApplication>

QTalUIEvent::QTalUIEvent(int code, quint64 value, void* pointer)
    : QEvent(EventType), m_code(code), m_value(value), m_pointer(pointer)
{
}

void TalUIEventDetail::Send(QObject* receiver, int code, quint64 value, void* pointer)
{
    if (receiver == nullptr)
        return;
    QTalUIEvent event(code, value, pointer);
    QCoreApplication::sendEvent(receiver, &event);
}

void TalUIEventDetail::Post(QObject* receiver, int code, quint64 value, void* pointer)
{
    if (receiver == nullptr)
        return;
    QCoreApplication::postEvent(receiver, new QTalUIEvent(code, value, pointer), Qt::NormalEventPriority);
}

QStringList GetAllModuleIds()
{
    static QStringList s_keys;
    if (s_keys.isEmpty()) {
        s_keys << QCoreApplication::translate("VudeveFunc", "REALPLAY-MODULE")
               << QCoreApplication::translate("VudeveFunc", "ACS-MODULE")
               << QCoreApplication::translate("VudeveFunc", "VDP-MODULE")
               << QCoreApplication::translate("VudeveFunc", "TVWALL-MODULE")
               << QCoreApplication::translate("VudeveFunc", "EVENT-MODULE")
               << QCoreApplication::translate("VudeveFunc", "ALARMHOST-MODULE")
               << QCoreApplication::translate("VudeveFunc", "Attendance")
               << QCoreApplication::translate("VudeveFunc", "TARGETDETECT-MODULE")
               << QCoreApplication::translate("VudeveFunc", "FACEDETECT-MODULE")
               << QCoreApplication::translate("VudeveFunc", "IOT-MODULE")
               << QCoreApplication::translate("VudeveFunc", "PLAYBACK-MODULE")
               << QCoreApplication::translate("VudeveFunc", "PERSONCOUNT-MODULE")
               << QCoreApplication::translate("VudeveFunc", "HOT-IMAGE-MODULE")
               << QCoreApplication::translate("VudeveFunc", "LOG-MODULE")
               << QCoreApplication::translate("VudeveFunc", "THM-IMAGE-MODULE")
               << QCoreApplication::translate("VudeveFunc", "DEV_MANAGE-MODULE")
               << QCoreApplication::translate("VudeveFunc", "DEV_CFG-MODULE")
               << QCoreApplication::translate("VudeveFunc", "EVENT_CFG-MODULE")
               << QCoreApplication::translate("VudeveFunc", "TOUR-MODULE")
               << QCoreApplication::translate("VudeveFunc", "STORAGE-MODULE")
               << QCoreApplication::translate("VudeveFunc", "USER-MODULE")
               << QCoreApplication::translate("VudeveFunc", "DEFAULTPAGE-MODULE");
    }
    return s_keys;
}
