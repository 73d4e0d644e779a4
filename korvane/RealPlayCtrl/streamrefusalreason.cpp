#include "RealPlayCtrl/streamrefusalreason.h"

#include <QCoreApplication>

QString StreamRefusalReason(int code)
{
    switch (code) {
    case 18:
        return QCoreApplication::translate("StreamRefusalReason", "Do not support this operation!");
    case 19:
        return QCoreApplication::translate("StreamRefusalReason", "Insufficient resources!");
    case 20:
        return QCoreApplication::translate("StreamRefusalReason", "Failed to get data!");
    case 21:
        return QCoreApplication::translate("StreamRefusalReason", "Preempt resources!");
    case 22:
        return QCoreApplication::translate("StreamRefusalReason", "Ban on the net!");
    default:
        return QString();
    }
}
