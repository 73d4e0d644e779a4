/*
 * Answers whether a channel may be shown: two validators ask CheckChannelRight for one fixed right
 * each, and the third passes the question to another validator.
 */
#include "UserMgrCtrl/ichannelrightvalidator.h"

#include "View/Common/userright.h"

bool RealPlayChnlValidator::IsValid(const QString& channelId)
{
    return CheckChannelRight(channelId.toUtf8().constData(), kRightLiveView);
}

bool PlaybackChnlValidator::IsValid(const QString& channelId)
{
    return CheckChannelRight(channelId.toUtf8().constData(), kRightPlayback);
}

bool UsermgrChnlValidator::IsValid(const QString& channelId)
{
    return m_validator != nullptr && m_validator->IsValid(channelId);
}
