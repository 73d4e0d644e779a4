// The configuration SDK's entry points: each name goes to the file that knows its record.
#include "netsdk/qxconfigsdk.h"

#include <cstring>

#include "netsdk/qxnetsdk.h"
#include "netsdk/qxconfigsdkivs.h"
#include "netsdk/qxnetsdksession.h"

int CfgSdk_ParseData(const char* name, const char* text, void* record, uint32_t recordSize, int* parsedSize)
{
    if (!name || !text)
        return 0;
    if (std::strcmp(name, kAccessControlCaps) == 0)
        return record ? NetSdkSession::ParseAccessControlCaps(text, record, recordSize, parsedSize) : 0;
    if (CfgSdkIvs::Knows(name))
        return CfgSdkIvs::Parse(name, text, record, recordSize, parsedSize);
    return NetSdkSession::ParseAcsConfig(name, text, record, recordSize, parsedSize);
}

int CfgSdk_PacketData(const char* name, const void* record, uint32_t recordSize, char* buffer, uint32_t bufferSize)
{
    if (!name || !buffer || bufferSize == 0)
        return 0;
    if (CfgSdkIvs::Knows(name))
        return CfgSdkIvs::Packet(name, record, recordSize, buffer, bufferSize);
    return NetSdkSession::PacketAcsConfig(name, record, recordSize, buffer, bufferSize);
}
