// The door readers of the authority database: reader records of the person store, with the reader names
// a door's device gives them.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <QCoreApplication>

#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
QString ReaderName(int number)
{
    return QStringLiteral("%1%2").arg(QCoreApplication::translate("RightManagerAnalyse", "Reader")).arg(number);
}
} // namespace

int RightManagerAnalyse::InitDoorReaderInfo()
{
    return m_readerStore && m_readerStore->InitDoorReaderInfo() ? 0 : -1;
}

int RightManagerAnalyse::AddDoorReader(int64_t doorId, const MeridModel::_AcsReaderInfo& reader)
{
    if (!m_readerStore)
        return -1;
    MeridModel::_AcsReaderInfo before;
    const bool wasDisabled = m_readerStore->GetDoorReaderByDoorID(doorId, before) && !before.bEnable;
    if (!m_readerStore->AddDoorReader(doorId, reader))
        return -1;
    // Re-enabling a door is announced too: otherwise the console keeps it hidden until the next start.
    if (!reader.bEnable || wasDisabled)
        emit SignalRefreshMainControl(doorId);
    return 0;
}

int RightManagerAnalyse::RemoveDoorReader(int64_t doorId)
{
    return m_readerStore && m_readerStore->RemoveDoorReader(doorId) ? 0 : -1;
}

bool RightManagerAnalyse::GetAllDoorReaderInfo(QMap<qint64, MeridModel::_AcsReaderInfo>& readers) const
{
    return m_readerStore && m_readerStore->GetAllDoorReaderInfo(readers);
}

int RightManagerAnalyse::GetDoorReaderInfo(uint64_t doorId, MeridModel::_AcsReaderInfo& reader) const
{
    const auto channelId = static_cast<int64_t>(doorId);
    const bool stored = m_readerStore && m_readerStore->GetDoorReaderByDoorID(channelId, reader);
    if (!stored) {
        reader.bDirection = true;
        reader.bEnable = true;
    }
    MeridLogic::ChannelRecord channel;
    if (!m_deviceManager || m_deviceManager->GetChannel(channelId, channel) != 0)
        return 0;

    bool bidirectional = false;
    int firstReader = 0;
    if (m_treeExpand && m_treeExpand->DeviceIsInExpandList(channel.m_deviceId)) {
        if (!m_treeExpand->IsExitsDoor(channel.m_deviceId, channel.m_number))
            return 0;
        bidirectional = m_treeExpand->SubControlIsBidirection(channel.m_deviceId, channel.m_number);
        const std::vector<int> readers = m_treeExpand->GetReadersOfSubControl(channel.m_deviceId, channel.m_number);
        firstReader = readers.empty() ? 0 : readers.front();
    } else {
        bidirectional = m_treeExpand && m_treeExpand->IsBidirectionDevice(channel.m_deviceId);
        firstReader = bidirectional ? 2 * channel.m_number + 1 : channel.m_number + 1;
    }

    if (stored) {
        if (!bidirectional)
            reader.strSecondReader.clear();
        else if (reader.strSecondReader.isEmpty())
            reader.strSecondReader = ReaderName(firstReader + 1);
        return 1;
    }
    reader.strFirstReader = ReaderName(firstReader);
    if (bidirectional)
        reader.strSecondReader = ReaderName(firstReader + 1);
    else
        reader.strSecondReader.clear();
    return 1;
}
