#include "support/storedalarmscheme.h"

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "View/Common/vudevefunc.h"

bool StoreArmedScheme(const AlarmEventKey_t& key, bool sendMail, bool playSound)
{
    AlarmSchemeDatabaseParser store(GetConfigFilePath(QStringLiteral("AlarmScheme.db")));
    AlarmSchemeBase_t base;
    base.bSendEmail = sendMail;
    base.bOpenSound = playSound;
    const AlarmScheme_t allDay;
    return store.IsOpen() && store.SaveOpenState(key, true) == 0 && store.SaveBaseInfo(key, base) == 0 &&
           store.SaveDefenceTimes(key, allDay.lstDefenceTime) == 0;
}
