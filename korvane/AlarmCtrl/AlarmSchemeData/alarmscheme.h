#pragma once

// The notification switches of a scheme.
struct AlarmSchemeBase_t
{
    bool bOpenSound = false;
    bool bEmapTwinkle = false;
    bool bSendEmail = false;
};

// What the client does with one alarm type from one source.
struct AlarmScheme_t
{
    // The scheme is on.
    bool bOpen = false;
    AlarmSchemeBase_t stBaseInfo;
};
