/*
 * Formats a controller's event seconds as local wall-clock text, shifting them to the local zone
 * by exactly one of two routes.
 */
#include "ACS/ACSMainControl/acseventtime.h"

#include <QDateTime>

#include "ACS/ACSMainControl/acsconsolerecords.h"

QString AcsEventTimeText(int eventType, qint64 deviceSecs, AcsUtcOffsetAt offsetAt)
{
    const bool external = eventType == kAcsExternalAlarmEvent;
    const int offset = external ? 0 : offsetAt(deviceSecs);
    // With offset 3600, 0 seconds reads 01:00:00, though the QDateTime itself stays UTC.
    QDateTime shown = QDateTime::fromSecsSinceEpoch(deviceSecs + offset, Qt::UTC);
    if (external)
        shown = shown.toLocalTime();
    return shown.toString(QLatin1String(kEventTimeFormat));
}
