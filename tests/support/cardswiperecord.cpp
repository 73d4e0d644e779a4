/*
 * Builds an alarm event whose extra data is the leading bytes of an access record.
 */
#include "support/cardswiperecord.h"

#include <cstring>

#include <QByteArray>
#include <QString>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "orbsdk/orbsdkalarmrecords.h"

AlarmEvent_t CardSwipeRecord(qint64 device, qint64 doorChannel, const char* card, const char* reader, int length)
{
    OrbSdk::ORBSDKAccessEventRecord record;
    record.nDoor = 1;
    record.bByCard = 1;
    std::strncpy(record.szCardNo, card, sizeof record.szCardNo - 1);
    std::strncpy(record.szReaderNo, reader, sizeof record.szReaderNo - 1);
    AlarmEvent_t event;
    // Device 5 and channel 2 give the key text "5$1$0$2".
    event.key = AlarmEventKey_t(QStringLiteral("%1$1$0$%2").arg(device).arg(doorChannel), 109);
    event.nStatus = 1;
    // The bytes are copied, so the event outlives the record; length must lie between 0 and the
    // record's size.
    event.baExtraData = QByteArray(reinterpret_cast<const char*>(&record), length);
    return event;
}
