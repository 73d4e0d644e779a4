#pragma once
// A site device's model and analysis channel count as the device-access object reports them, checked
// against what a test's data row expects.
#include <cstdint>

#include <QString>
#include <QtTest>

#include "Device/civsdevicesdk.h"
#include "netsdk/ivsdevicestate.h"

namespace devicetype {

// Fails the test function at the first step that does not hold; the caller returns when it did.
inline void CheckModelAndChannels(CIvsDeviceSdk& sdk, long login, const QString& model, int channels)
{
    IvsDeviceTypeInfo info;
    QVERIFY(sdk.QueryDeviceState(login, kIvsDevStateDeviceType, &info, int(sizeof info), 1000));
    QCOMPARE(QString::fromUtf8(info.szModel), model);
    int error = 0;
    int32_t count = 0;
    QVERIFY(sdk.GetAnalyseChannels(login, &count, int(sizeof count), &error, 1000) >= 1);
    QCOMPARE(int(count), channels);
}

} // namespace devicetype
