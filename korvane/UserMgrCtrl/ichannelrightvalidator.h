#pragma once

#include <QString>

// Decides whether a device tree may show a channel to the logged-in operator. The identifier is the
// shared channel identifier: device, kind, 0 and channel joined by "$".
class IChannelRightValidator
{
public:
    virtual ~IChannelRightValidator() = default;
    virtual bool IsValid(const QString& channelId) = 0;
};

// Live view: the operator and the operator's role hold the live-view right on the channel.
class RealPlayChnlValidator : public IChannelRightValidator
{
public:
    bool IsValid(const QString& channelId) override;
};

// Record query: the same with the playback right.
class PlaybackChnlValidator : public IChannelRightValidator
{
public:
    bool IsValid(const QString& channelId) override;
};

// User management: asks the validator its owner points it at (not owned); refuses every channel until then.
class UsermgrChnlValidator : public IChannelRightValidator
{
public:
    bool IsValid(const QString& channelId) override;
    void SetValidator(IChannelRightValidator* validator) { m_validator = validator; }

private:
    IChannelRightValidator* m_validator = nullptr;
};
