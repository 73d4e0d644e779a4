#include "VideoTalk/CardManager/videotalkpersondatamanage.h"

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"

namespace {
constexpr int kDeviceModule = 1;
constexpr int kVideoTalkModule = 5;
}

VideoTalkPersonDataManage* VideoTalkPersonDataManage::s_instance = nullptr;

VideoTalkPersonDataManage* VideoTalkPersonDataManage::Instance(const VideoTalkPersonServices& services)
{
    if (!s_instance)
        s_instance = new VideoTalkPersonDataManage(services);
    return s_instance;
}

VideoTalkPersonDataManage* VideoTalkPersonDataManage::Instance()
{
    return Instance(VideoTalkPersonServices{});
}

void VideoTalkPersonDataManage::ReleaseInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

VideoTalkPersonDataManage::VideoTalkPersonDataManage(const VideoTalkPersonServices& services)
    : QObject(nullptr)
    , m_services(services)
    , m_organizations(std::make_unique<std::vector<VideoTalkOrganization_t>>())
{
    qRegisterMetaType<int64_t>("int64_t");

    m_cardTypeNames << tr("Normal Card") << tr("Manager Card");

    if (m_services.deviceManager)
        m_services.deviceManager->AddObserver(this);
    if (m_services.videoTalk)
        m_services.videoTalk->AddObserver(this);

    connect(this, &VideoTalkPersonDataManage::SignalDelDevice, this, &VideoTalkPersonDataManage::OnDelDevice);
    connect(this, &VideoTalkPersonDataManage::SignalAddDevice, this, &VideoTalkPersonDataManage::OnAddDevice);
    // The answers are counted on the GUI thread whatever thread they were emitted on.
    connect(this, &VideoTalkPersonDataManage::SignalResponseAddCard, this,
            &VideoTalkPersonDataManage::OnAddPersonResponse, Qt::QueuedConnection);
    connect(this, &VideoTalkPersonDataManage::SignalResponseUpdateCard, this,
            &VideoTalkPersonDataManage::OnUpdatePersonResponse, Qt::QueuedConnection);
    connect(this, &VideoTalkPersonDataManage::SignalResponseDelCard, this,
            &VideoTalkPersonDataManage::OnDeletePersonResponse, Qt::QueuedConnection);

    m_queryScope.clear();
    m_reportedDevices.clear();
    m_knownDevices.clear();
    m_organizationNames.clear();
    m_cardIssuer = m_services.cardIssuer;
}

VideoTalkPersonDataManage::~VideoTalkPersonDataManage()
{
    StopReadCard();
    // After RemoveObserver returns no delivery is under way, so no signal reaches a half-destroyed object.
    if (m_services.deviceManager)
        m_services.deviceManager->RemoveObserver(this);
    if (m_services.videoTalk)
        m_services.videoTalk->RemoveObserver(this);
    m_organizations->clear();
    m_reportedDevices.clear();
    m_knownDevices.clear();
}

QString VideoTalkPersonDataManage::GetCardTypeName(int type) const
{
    if (type < 0 || type >= m_cardTypeNames.size())
        return QString();
    return m_cardTypeNames.at(type);
}

int VideoTalkPersonDataManage::GetCardTypeByName(const QString& name) const
{
    const int index = m_cardTypeNames.indexOf(name);
    return index < 0 ? 0 : index;
}

QString VideoTalkPersonDataManage::GetRoomCodeText(const std::string& text)
{
    if (text.empty())
        return QString();
    const QString room = QString::fromStdString(text);
    bool ok = false;
    const uint number = room.toUInt(&ok, 10);
    if (!ok || number == 0)
        return QString();
    return room;
}

int VideoTalkPersonDataManage::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (!event)
        return 0;
    // Event numbers are only unique within a module.
    if (event->m_module == kDeviceModule) {
        if (event->m_eventId == MeridLogic::EventDeviceAdded && event->m_result == 0) {
            const auto* added = static_cast<const MeridLogic::DeviceAddedEvent*>(event);
            emit SignalAddDevice(added->m_deviceId, QString::fromStdString(added->m_name));
        } else if (event->m_eventId == MeridLogic::EventDeviceDeleted && event->m_result == 0) {
            const auto* deleted = static_cast<const MeridLogic::DeviceDeletedEvent*>(event);
            emit SignalDelDevice(deleted->m_deviceId);
        }
    } else if (event->m_module == kVideoTalkModule) {
        const auto* card = static_cast<const MeridLogic::VideoTalkCardEvent*>(event);
        switch (event->m_eventId) {
        case MeridLogic::EventCardAddedToDevice:
            emit SignalResponseAddCard(card->m_deviceId, card->m_personId, event->m_result);
            break;
        case MeridLogic::EventCardDeletedFromDevice:
            emit SignalResponseDelCard(card->m_deviceId, card->m_personId, event->m_result);
            break;
        case MeridLogic::EventCardUpdatedOnDevice:
            emit SignalResponseUpdateCard(card->m_deviceId, card->m_personId, event->m_result);
            break;
        default:
            break;
        }
    }
    return 0;
}

int VideoTalkPersonDataManage::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void VideoTalkPersonDataManage::OnDelDevice(const int64_t)
{
}

void VideoTalkPersonDataManage::OnAddDevice(const int64_t, QString)
{
}

void VideoTalkPersonDataManage::OnAddPersonResponse(const int64_t deviceId, const int64_t personId, const int result)
{
    HandleCardResponse(deviceId, personId, result, MeridLogic::VideoTalkPersonAdd);
}

void VideoTalkPersonDataManage::OnUpdatePersonResponse(const int64_t deviceId, const int64_t personId,
                                                       const int result)
{
    HandleCardResponse(deviceId, personId, result, MeridLogic::VideoTalkPersonUpdate);
}

void VideoTalkPersonDataManage::OnDeletePersonResponse(const int64_t deviceId, const int64_t personId,
                                                       const int result)
{
    HandleCardResponse(deviceId, personId, result, MeridLogic::VideoTalkPersonDelete);
}
