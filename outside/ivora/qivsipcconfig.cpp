#include "ivora/qivsipcconfig.h"

QIvsIPCConfig::QIvsIPCConfig(QWidget* parent) : QIvsDeviceRuleConfigBase(parent)
{
    setObjectName(QStringLiteral("QIvsIPCConfig"));
}

void QIvsIPCConfig::setDeviceChannelInfo(long long handle, QString channel, const QString& info)
{
    SetRemoteChannel(handle, channel, info);
}

void QIvsIPCConfig::setDeviceChannelInfo_orbsdk(long long handle, QString channel)
{
    SetRemoteChannel(handle, channel, QString());
}
