#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "support/logicsite.h"

namespace OrbSdk {
class IORBSDKEntity;
}

// A recorder whose first six channels count people, known to the device logic (the pages' channel names)
// and to an SDK entity whose person-count callback the report pages' queries use. The recorder's clock
// stands still at a fixed moment, so that its counts are the same on every run and at every hour.
class PeopleCountSite : public LogicSite
{
public:
    static const char kSerial[];

    // False when a step failed.
    bool Start(const QDateTime& deviceNow);
    void Stop();

    // The identifier of the recorder's channel (from 0), as the pages' channel lists hold it.
    QString Channel(int number) const;
    QStringList Channels(int count) const;

private:
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
};
