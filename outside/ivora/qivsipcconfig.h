#pragma once

#include "ivora/qivsdeviceruleconfigbase.h"

// The rule settings dialog of a camera (smart camera and camera types). Besides a device channel it takes
// a channel of a web service or of the platform: then it only shows the channel (see the base).
class QIvsIPCConfig : public QIvsDeviceRuleConfigBase
{
    Q_OBJECT
public:
    explicit QIvsIPCConfig(QWidget* parent = nullptr);

    using QIvsDeviceRuleConfigBase::setDeviceChannelInfo;
    void setDeviceChannelInfo(long long handle, QString channel, const QString& info);
    void setDeviceChannelInfo_orbsdk(long long handle, QString channel);
};
