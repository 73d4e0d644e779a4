// The channel page's pictures: snapshots of every bound channel through the logic library, and a single
// tile refreshed from one frame of a hidden live-video window.
#include <algorithm>
#include <vector>

#include "LocalNvr/qchannelbreviarywigdet.h"
#include "LocalNvr/qchannelmanager.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/channelidfunc.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "nexa/lumarender.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"

namespace {

constexpr int kWholeDeviceType = 1;
constexpr int kPlaying = 1;
constexpr int kFailed = 2;
constexpr int kTaskTimeoutSecs = 10;
// Set while CapturePicture runs: the component may answer before the call has returned the request id.
constexpr int kCaptureAsked = -2;

} // namespace

int64_t QChannelManager::FindDeviceByAddress(const std::string& address) const
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    std::vector<MeridLogic::LogicDeviceInfo> map;
    if (devices == nullptr || devices->GetDeviceMap(map) != 0)
        return -1;
    const auto device = std::find_if(map.begin(), map.end(),
                                     [&](const MeridLogic::LogicDeviceInfo& info) { return info.m_address == address; });
    return device != map.end() ? device->m_id : -1;
}

void QChannelManager::RequestSnapshots()
{
    if (m_record == nullptr)
        return;
    ResetSnapshotTasks();
    QTalClientApp& app = TalClientApp();
    MeridLogic::IDeviceManager* devices = app.m_pDeviceManager;
    std::vector<MeridLogic::LogicDeviceInfo> map;
    if (!m_observing || devices == nullptr || app.m_pDevConfigManager == nullptr || devices->GetDeviceMap(map) != 0)
        return;
    for (int index : m_boundIndexes) {
        const auto binding = m_bindings.find(index);
        if (binding == m_bindings.end())
            continue;
        const int64_t id = FindDeviceByAddress(binding->second->strAddress.str());
        if (id >= 0 && devices->IsDeviceOnline(id))
            app.m_pDevConfigManager->RequestSnapshot(id, binding->second->nChannel);
    }
}

void QChannelManager::ResetSnapshotTasks()
{
    m_captureRequestId = -1;
    m_busy = false;
    m_captured = false;
    m_refreshQueue.clear();
    if (m_player != nullptr)
        m_player->CloseVideo(0, true);
}

int QChannelManager::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    if (event->m_module == 1 && event->m_eventId == MeridLogic::EventDeviceInfoChanged) {
        emit SignalDeviceUpdateFinish(static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event)->m_deviceId);
    } else if (event->m_module == 2 && event->m_eventId == MeridLogic::EventSnapshotTaken) {
        const auto* snapshot = static_cast<const MeridLogic::SnapshotEvent*>(event);
        // A picture that does not load still reaches the tile, as an empty image.
        const QImage image(QString::fromUtf8(snapshot->m_picturePath.c_str()));
        emit sgnLoadPic(snapshot->m_deviceId, snapshot->m_channel, image);
    }
    return 0;
}

void QChannelManager::LoadPic(int64_t nDevNum, int nChnlNum, QImage image)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::LogicDeviceInfo info;
    if (m_record == nullptr || devices == nullptr || devices->GetDeviceInfo(nDevNum, info) != 0)
        return;
    for (const auto& binding : m_bindings) {
        const OrbSdk::RemoteChannelInfo_t& entry = *binding.second;
        if (entry.byEnable && entry.strAddress.str() == info.m_address && entry.nChannel == nChnlNum)
            m_pBreviaryWigdet->SetSnapshot(binding.first, image);
    }
}

void QChannelManager::OnRefreshSnapshot(int iIndex)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    std::vector<MeridLogic::LogicDeviceInfo> map;
    if (devices == nullptr || devices->GetDeviceMap(map) != 0)
        return;
    const auto binding = m_bindings.find(iIndex);
    if (binding == m_bindings.end())
        return;
    const int64_t id = FindDeviceByAddress(binding->second->strAddress.str());
    if (id < 0 || !devices->IsDeviceOnline(id))
        return;
    const QString channelId = devices->GetDeviceType(id) == kWholeDeviceType
                                  ? QString::asprintf("%lld$1$0$0", static_cast<long long>(id))
                                  : QString::asprintf("%lld$1$0$%d", static_cast<long long>(id), binding->second->nChannel);
    if (!m_refreshQueue.contains(channelId))
        m_refreshQueue.append(channelId);
}

void QChannelManager::AbortSnapshotTask()
{
    if (!m_refreshQueue.isEmpty())
        m_refreshQueue.removeFirst();
    if (m_player != nullptr)
        m_player->CloseVideo(0, true);
    m_busy = false;
    m_captured = false;
    m_captureRequestId = -1;
}

void QChannelManager::OnTaskCheckTimeout()
{
    if (m_player == nullptr)
        return;
    QTalClientApp& app = TalClientApp();
    if (m_busy) {
        bool abort = false;
        if (!m_captured) {
            WndPlayInfo_t record;
            m_player->GetSelectedWndPlayInfo(&record);
            if (record.nState == kPlaying) {
                int width = 0;
                int height = 0;
                if (app.m_pRenderComponent != nullptr &&
                    app.m_pRenderComponent->GetStreamStatistics(record.nPlayPort, &width, &height) == 0 && width > 0 &&
                    height > 0) {
                    m_captured = true;
                    m_captureRequestId = kCaptureAsked;
                    m_captureOutstanding = true;
                    const int requestId = app.m_pPicAccessComponent != nullptr
                                              ? app.m_pPicAccessComponent->CapturePicture(this, record.nPlayPort, 0)
                                              : -1;
                    m_captureRequestId = requestId;
                    if (requestId < 0)
                        m_captureOutstanding = false;
                }
            } else if (record.nState == kFailed) {
                abort = true;
            }
        }
        const qint64 elapsed = m_startTime.toSecsSinceEpoch();
        if (abort || QDateTime::currentDateTime().toSecsSinceEpoch() - elapsed > kTaskTimeoutSecs)
            AbortSnapshotTask();
    }
    if (!m_busy && m_captureRequestId < 0 && !m_refreshQueue.isEmpty()) {
        const QByteArray channelId = m_refreshQueue.first().toLatin1();
        qint64 deviceId = -1;
        int channel = -1;
        if (ParseChannelIdString(channelId.constData(), &deviceId, &channel) != 0 || deviceId < 0 || channel < 0) {
            m_refreshQueue.removeFirst();
            return;
        }
        m_player->CloseVideo(0, true);
        if (m_player->OpenVideo(1, channelId.constData(), 1, 0, true, false, true, -1, -1) != 0) {
            m_refreshQueue.removeFirst();
            return;
        }
        m_busy = true;
        m_startTime = QDateTime::currentDateTime();
    }
}

int QChannelManager::OnCaptureResult(int requestId, const Nexa::PicCaptureResult_t* result)
{
    const int expected = m_captureRequestId;
    if (result != nullptr && (requestId == expected || expected == kCaptureAsked)) {
        QImage image;
        if (result->pData != nullptr && result->nSize > 0)
            image.loadFromData(reinterpret_cast<const uchar*>(result->pData), result->nSize);
        emit sgnCaptureResult(image);
    }
    // The page asks for one capture at a time: any answer is the component letting go of it.
    m_captureOutstanding = false;
    return 0;
}

int QChannelManager::OnMultiCaptureResult(int, int, const std::vector<Nexa::PicCaptureInfo_t>&)
{
    return 0;
}

int QChannelManager::OnPictureNotify(int, int)
{
    return 0;
}

void QChannelManager::OnDealCaptureResult(QImage image)
{
    if (m_refreshQueue.isEmpty())
        return;
    const QByteArray channelId = m_refreshQueue.takeFirst().toLatin1();
    if (m_player != nullptr)
        m_player->CloseVideo(0, true);
    m_busy = false;
    m_captured = false;
    m_captureRequestId = -1;
    qint64 deviceId = -1;
    int channel = -1;
    if (ParseChannelIdString(channelId.constData(), &deviceId, &channel) == 0 && deviceId >= 0 && channel >= 0)
        LoadPic(deviceId, channel, image);
}
