#include "View/MainForm/deviceconfig.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QStandardItem>
#include <QVBoxLayout>
#include <vector>

#include "RealPlayCtrl/qvideoplaydlg.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qdelayplayctrl.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "nexa/confidadevcfg.h"
#include "qtalclientapp.h"

using ChannelValueMap = std::map<int, int>;
Q_DECLARE_METATYPE(ChannelValueMap)

namespace {

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.c_str(), int(text.size()));
}

QList<int> OneTo(int count)
{
    QList<int> list;
    if (count > 1) {
        for (int n = 1; n <= count; ++n)
            list.append(n);
    }
    return list;
}

// The application's components and the preview's settings, for the page's own preview and the
// component's factory-made ones alike.
void ConfigurePreview(QDelayPlayCtrl* preview)
{
    QTalClientApp& app = TalClientApp();
    preview->SetSdkEntity(app.m_pSdkEntity);
    preview->SetRealStreamComponent(app.m_pRealStreamComponent);
    preview->SetRenderComponent(app.m_pRenderComponent);
    preview->SetTalkStreamComponent(app.m_pTalkStreamComponent);
    preview->SetPlaybackComponent(app.m_pPlaybackComponent);
    preview->SetQueryComponent(app.m_pQueryComponent);
    preview->SetIvsDrawComponent(app.m_pIvsDrawComponent);
    preview->SetOwner(preview->parent());
    preview->SetPlayBtnsEnabled(false);
    preview->SetSplitNum(1);
    preview->SetAllWndScaleType(0);
    preview->GetVideoPlayDlg()->SetWndMouseMode(0, 1, 0);
}

} // namespace

// --- DevCfgLeftBar -----------------------------------------------------------------------------------------

DevCfgLeftBar::DevCfgLeftBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DevCfgLeftBar"));
    resize(303, 672);
    setWindowTitle(QStringLiteral("DevcfgLeftBar"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("wgtTreeBar"));
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* vertical = new QVBoxLayout(bar);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(1, 1, 1, 0);
    m_tree = new MeridComponent::GroupTreeCtrl(bar);
    m_tree->setObjectName(QStringLiteral("wgtGroupTree"));
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    vertical->addWidget(m_tree);
    grid->addWidget(bar, 0, 0);

    QTalClientApp& app = TalClientApp();
    m_tree->SetDeviceManager(app.m_pDeviceManager);
    m_tree->SetModel(app.m_pGroupTreeModel);
    m_tree->HideNodeEmap(true);
    m_tree->HideNodeChannel(true);
    // Kinds that have no configuration pages of their own stay out of this tree.
    for (int type : {7, 8, 15, 9, 10, 14, 5})
        m_tree->AddDeviceBlackList(type);
    connect(m_tree, &MeridComponent::GroupTreeCtrl::SignalClicked, this, &DevCfgLeftBar::OnGroupTreeClick);
}

void DevCfgLeftBar::SelectNode(int kind, int64_t id)
{
    MeridModel::GroupTreeModel* model = TalClientApp().m_pGroupTreeModel;
    QStandardItem* item = model != nullptr ? model->GetItem(kind, id) : nullptr;
    if (item == nullptr)
        return;
    m_tree->SelectItem(item);
    emit SignalGroupTreeClick(item, 1);
}

QStandardItem* DevCfgLeftBar::GetSelectedItem() const
{
    return m_tree->GetSelectedItem();
}

void DevCfgLeftBar::OnGroupTreeClick(QModelIndex index, int button)
{
    emit SignalGroupTreeClick(m_tree->ItemAt(index), button);
}

// --- GetOmnixChlThread -------------------------------------------------------------------------------------

GetOmnixChlThread::GetOmnixChlThread(QObject* parent) : QThread(parent)
{
    connect(this, &QThread::finished, this, &GetOmnixChlThread::OnFinished, Qt::QueuedConnection);
}

void GetOmnixChlThread::StartFor(int64_t deviceId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped)
            return;
        m_deviceId = deviceId;
        ++m_request;
    }
    start(QThread::InheritPriority);
}

void GetOmnixChlThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
    }
    requestInterruption();
}

int64_t GetOmnixChlThread::PassDeviceId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_passDeviceId;
}

void GetOmnixChlThread::OnFinished()
{
    // A request made after the pass looked for one, but before its thread ended, started nothing.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped || m_request == m_served)
            return;
    }
    start(QThread::InheritPriority);
}

bool GetOmnixChlThread::Collect(int64_t deviceId, std::map<int, int>& values) const
{
    MeridLogic::IDeviceManager* manager = Devices();
    if (deviceId == -1 || manager == nullptr)
        return false;
    MeridLogic::IDevice* device = manager->GetDevice(deviceId);
    if (device == nullptr)
        return false;
    auto* server = dynamic_cast<MeridLogic::IDeviceIVS*>(device);
    if (device->GetDeviceKind() != 5 || server == nullptr) {
        device->Release();
        return false;
    }
    std::vector<int> indexes;
    device->GetChannelIndexes(1, indexes);
    for (int i : indexes) {
        if (isInterruptionRequested())
            break;
        const int value = server->GetStreamInfo(i);
        if (value != 0)
            values.emplace(i + 1, value);
    }
    device->Release();
    return true;
}

void GetOmnixChlThread::run()
{
    for (;;) {
        int64_t id = -1;
        uint64_t request = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopped || m_request == m_served)
                return;
            id = m_deviceId;
            request = m_request;
        }
        std::map<int, int> values;
        const bool found = Collect(id, values);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_served = request;
            // A newer device was asked for meanwhile: these values are of no use any more.
            if (m_stopped || m_request != request || !found)
                continue;
            m_passDeviceId = id;
        }
        // Blocks until the page has handed the values on.
        emit SignalGetOmnixChlSucc(values);
    }
}

// --- DeviceConfig ------------------------------------------------------------------------------------------

DeviceConfig::DeviceConfig(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("DeviceConfig"));
    m_page = Nexa::QDevCfgComp::CreateDevCftHomePage();
    m_leftBar = new DevCfgLeftBar(this);
    connect(m_leftBar, &DevCfgLeftBar::SignalGroupTreeClick, this, &DeviceConfig::OnGroupTreeClick);
    m_preview = new QDelayPlayCtrl(nullptr);
    m_page->setParent(this);
    m_page->SetLeftBar(m_leftBar);
    m_page->SetPreviewCtrl(m_preview);
    m_page->SetSdkEntity(TalClientApp().m_pSdkEntity);
    m_page->SetSkinPath(QSystem::GetInstance()->m_AppDir + QStringLiteral("/Skin/theme1/DevCfg"));
    Nexa::QDevCfgComp::SetTransFilepath(QString());
    m_page->Init();
    m_page->SetConfigEnabled(false);
    if (MeridLogic::IDeviceManager* manager = Devices()) {
        m_page->SetWebLink(manager->OpenDeviceWeb(), false);
        m_page->SetWebPort(manager->GetWebPort());
    }
    m_page->SetPreviewFactory([]() -> QObject* { return NewPreview(); });
    connect(m_page, &Nexa::QDevCfgComp::sgnOperaMsg, this, &DeviceConfig::OnShowSuccessTip);
    connect(m_page, &Nexa::QDevCfgComp::sgnOperaError, this, &DeviceConfig::OnShowErrorTip);
    connect(m_page, &Nexa::QDevCfgComp::SignalOpenVideo, this,
            qOverload<int64_t, int>(&DeviceConfig::OnOpenVideo));
    connect(m_page, &Nexa::QDevCfgComp::SignalOpenVideoTest, this,
            qOverload<int64_t, int, QWidget*, int>(&DeviceConfig::OnOpenVideo));
    connect(m_page, &Nexa::QDevCfgComp::SignalP2PDeviceLinkToWeb, this, &DeviceConfig::OnP2PDeviceLinkToWeb);
    connect(m_page, &Nexa::QDevCfgComp::SignalCrowdDistriMapPaintTextInfo, this,
            &DeviceConfig::OnDrawCrowdDistriMapPaintTextInfo);
    connect(m_page, &Nexa::QDevCfgComp::SignalCrowdDistriMapPaintEnabled, this,
            &DeviceConfig::OnDrawCrowdDistriMapPaintEnabled);
    connect(m_page, &Nexa::QDevCfgComp::SignalCrowdDistriMapTextPaintEnabled, this,
            &DeviceConfig::OnDrawCrowdDistriMapTextPaintEnabled);
    ConfigurePreview(m_preview);

    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<std::map<int, int>>("std::map<int,int>");
    connect(this, &DeviceConfig::SignalDeviceStatusChanged, this, &DeviceConfig::OnDeviceStatusChanged);
    connect(this, &DeviceConfig::SignalDeviceInfoUpdateFinished, this, &DeviceConfig::OnDeviceInfoUpdateFinished);
    connect(this, &DeviceConfig::SignalDeviceRemove, this, &DeviceConfig::OnDeviceRemove);
    m_worker = new GetOmnixChlThread(this);
    // The worker waits until the values are with the component; the page lets it go when it goes itself.
    connect(m_worker, &GetOmnixChlThread::SignalGetOmnixChlSucc, this, &DeviceConfig::OnGetOmnixChlSucc,
            Qt::BlockingQueuedConnection);
    if (MeridLogic::IDeviceManager* manager = Devices())
        m_observing = manager->AddObserver(this) == 0;
}

DeviceConfig::~DeviceConfig()
{
    // A worker waiting on its values is let go by dropping the delivery it waits for.
    m_worker->Stop();
    while (!m_worker->wait(10))
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    if (m_observing && Devices() != nullptr)
        Devices()->RemoveObserver(this);
    m_preview->CloseAllVideo();
    m_preview->DetachComponent();
    delete m_preview;
    m_preview = nullptr;
}

int64_t DeviceConfig::GetSelectedDeviceId() const
{
    QStandardItem* item = m_leftBar->GetSelectedItem();
    if (item == nullptr)
        return -1;
    const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
    const int64_t id = item->data(MeridModel::TreeRoleNodeId).toLongLong();
    if (kind == 2)
        return id;
    if (kind == 3 && Devices() != nullptr) {
        MeridLogic::ChannelRecord channel;
        if (Devices()->GetChannel(id, channel) == 0)
            return channel.m_deviceId;
    }
    return -1;
}

void DeviceConfig::OnGroupTreeClick(QStandardItem* item, int /*button*/)
{
    if (item == nullptr || item->data(MeridModel::TreeRoleNodeKind).toInt() != 2 || Devices() == nullptr)
        return;
    const int64_t id = item->data(MeridModel::TreeRoleNodeId).toLongLong();
    m_currentDeviceId = id;
    MeridLogic::IDevice* device = Devices()->GetDevice(id);
    if (device == nullptr)
        return;
    if (id == m_shownDeviceId) {
        device->Release();
        return;
    }
    m_shownDeviceId = id;
    // A blanked component shows no device: the preview plays none either.
    if (!device->IsOnline()) {
        m_shownDeviceId = -1;
        m_page->SetConfigEnabled(false);
        m_preview->CloseVideoDeferred();
        device->Release();
        return;
    }
    const int kind = device->GetDeviceKind();
    if (kind == 0) {
        m_page->SetConfigEnabled(false);
        m_preview->CloseVideoDeferred();
        device->Release();
        return;
    }

    Nexa::DevCfgDeviceInfo info;
    info.idText = QString::number(id);
    info.name = Utf8(device->GetName());
    info.model = Utf8(device->GetModel());
    info.port = device->GetPort();
    MeridLogic::TabDevice_t record;
    const bool known = Devices()->GetDeviceInfo(id, record) == 0;
    info.port2 = known ? device->GetAttribute7() : info.port;
    info.typeName = Utf8(device->GetDeviceTypeName());
    info.address = Utf8(device->GetAddress());
    info.address2 = Utf8(device->GetAddressEx());
    info.userName = Utf8(device->GetUserName());
    info.text9 = Utf8(device->GetAttribute9());
    info.serialNumber = Utf8(device->GetSerialNumber());
    info.model2 = info.model;
    info.cloudAccess = known && record.m_connectKind == MeridLogic::ConnectByCloudSerial;
    info.kind = kind;
    if (kind == 1) {
        if (const auto* camera = dynamic_cast<const MeridLogic::IDeviceIPC*>(device)) {
            info.value1 = camera->GetStreamInfo();
            info.value2 = camera->GetChannelNum();
            info.flag1 = camera->GetAttribute50();
            info.flag3 = camera->GetAttribute56();
        }
    }
    info.alarmInCount = device->GetChannelCount(3);
    info.videoCount = device->GetChannelCount(1);

    QList<int> lists[6];
    std::map<int, int> values;
    switch (kind) {
    case 12:
    case 16:
        break;
    case 1:
        lists[0] = OneTo(info.videoCount);
        lists[1] = OneTo(info.alarmInCount);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 13: {
        std::vector<int> indexes;
        device->GetChannelIndexes(1, indexes);
        const auto* recorder = kind == 2 || kind == 3 || kind == 13
                                   ? dynamic_cast<const MeridLogic::IDeviceNVR*>(device)
                                   : nullptr;
        bool first = true;
        for (int i : indexes) {
            const int n = i + 1;
            const bool alarmOut = device->IsAlarmOutChannel(i);
            const bool video = device->IsVideoChannel(i);
            const bool alarmIn = device->IsAlarmInChannel(i);
            if (alarmOut)
                lists[2].append(n);
            if (video) {
                lists[3].append(n);
                if (alarmIn)
                    lists[0].append(n);
            }
            if (alarmOut || alarmIn)
                lists[4].append(n);
            if (alarmOut || video)
                lists[5].append(n);
            if (recorder != nullptr) {
                const int value = recorder->GetAttribute51(i);
                if (value != 0)
                    values.emplace(n, value);
            }
            if (kind == 5 && first) {
                m_page->SetChannelMapReady(false);
                // The worker gets the device from here: it reads no widget of its own.
                m_worker->StartFor(id);
            }
            first = false;
        }
        break;
    }
    default:
        for (int n = 1; n <= info.videoCount; ++n)
            lists[0].append(n);
        break;
    }
    // Only an intelligent video server's values come later; any other device's are complete here, even
    // when a server left before its values came had the component still waiting for them.
    if (kind != 5)
        m_page->SetChannelMapReady(true);
    m_page->SetConfigEnabled(true);
    m_page->SetChannelList1(lists[0]);
    m_page->SetChannelList2(lists[1]);
    m_page->SetChannelList3(lists[2]);
    m_page->SetChannelList4(lists[3]);
    m_page->SetChannelList5(lists[4]);
    m_page->SetChannelList6(lists[5]);
    m_page->SetChannelMap(values);
    m_page->SetDeviceInfo(&info);
    device->Release();
}

void DeviceConfig::OnGetOmnixChlSucc(std::map<int, int> values)
{
    // Values of a device the operator has left since are not handed on.
    if (m_worker->PassDeviceId() != m_currentDeviceId)
        return;
    m_page->SetChannelMap(values);
    m_page->SetChannelMapReady(true);
}

int DeviceConfig::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    if (event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged) {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        emit SignalDeviceStatusChanged(state->m_deviceId, state->m_online);
    } else if (event->m_eventId == MeridLogic::EventDeviceInfoChanged) {
        emit SignalDeviceInfoUpdateFinished(static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event)->m_deviceId);
    }
    return 0;
}

int DeviceConfig::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventDeviceDeleted)
        emit SignalDeviceRemove(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
    return 0;
}

void DeviceConfig::OnDeviceStatusChanged(int64_t deviceId, bool online)
{
    if (m_preview != nullptr) {
        const QByteArray id = QByteArray::number(qint64(deviceId));
        if (online)
            m_preview->ReopenVideoByDevID(id.constData());
        else
            m_preview->CloseVideoByDevID(id.constData(), 2);
    }
    // The tree may have rebuilt its nodes for the new state and lost its selection: the device the
    // component shows is blanked all the same.
    if (deviceId == GetSelectedDeviceId() || deviceId == m_shownDeviceId)
        m_page->SetConfigEnabled(false);
    m_shownDeviceId = -1;
}

void DeviceConfig::OnDeviceInfoUpdateFinished(int64_t deviceId)
{
    if (deviceId == GetSelectedDeviceId())
        OnGroupTreeClick(m_leftBar->GetSelectedItem(), 1);
}

void DeviceConfig::OnDeviceRemove(int64_t deviceId)
{
    if (m_preview != nullptr)
        m_preview->CloseVideoByDevID(QByteArray::number(qint64(deviceId)).constData(), 0);
    if (deviceId == m_currentDeviceId)
        OnGroupTreeClick(m_leftBar->GetSelectedItem(), 1);
}

void DeviceConfig::OnShowSuccessTip(QString text)
{
    TalClientApp().AddNotification(QString(), text, 1);
}

void DeviceConfig::OnShowErrorTip(QString text)
{
    TalClientApp().AddNotification(QString(), text, 1);
}

QDelayPlayCtrl* DeviceConfig::NewPreview()
{
    auto* preview = new QDelayPlayCtrl(nullptr);
    ConfigurePreview(preview);
    return preview;
}

void DeviceConfig::OnOpenVideo(int64_t deviceId, int channel)
{
    OnOpenVideo(deviceId, channel, m_preview, 1);
}

void DeviceConfig::OnOpenVideo(int64_t deviceId, int channel, QWidget* preview, int nScaleType)
{
    auto* control = qobject_cast<QDelayPlayCtrl*>(preview);
    if (control == nullptr)
        return;
    const QByteArray channelId = QByteArray::number(qint64(deviceId)) + "$1$0$" + QByteArray::number(channel);
    control->OpenVideoDeferred(1, channelId.constData());
    control->GetVideoPlayDlg()->SetWndMouseMode(0, 1, 0);
    control->SetWndScaleType(0, nScaleType, 0, 0);
}

void DeviceConfig::OnDrawCrowdDistriMapPaintEnabled(QWidget* preview, bool enabled)
{
    WndPlayInfo_t record;
    auto* control = qobject_cast<QRealPlayCtrl*>(preview);
    if (control != nullptr && control->GetWndPlayInfo(0, &record) == 0)
        control->EnableCrowdMapPaint(record.nPlayPort, enabled);
}

void DeviceConfig::OnDrawCrowdDistriMapTextPaintEnabled(QWidget* preview, bool enabled)
{
    WndPlayInfo_t record;
    auto* control = qobject_cast<QRealPlayCtrl*>(preview);
    if (control != nullptr && control->GetWndPlayInfo(0, &record) == 0)
        control->EnableCrowdMapTextPaint(record.nPlayPort, enabled);
}

void DeviceConfig::OnDrawCrowdDistriMapPaintTextInfo(QWidget* preview, const QString& text)
{
    WndPlayInfo_t record;
    auto* control = qobject_cast<QRealPlayCtrl*>(preview);
    if (control != nullptr && control->GetWndPlayInfo(0, &record) == 0)
        control->SetCrowdMapTextInfo(record.nPlayPort, text);
}

void DeviceConfig::OnP2PDeviceLinkToWeb()
{
    if (Devices() != nullptr)
        m_page->SetWebLink(Devices()->OpenDeviceWeb(), true);
}

void DeviceConfig::customEvent(QEvent* event)
{
    if (QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event)) {
        if (QSystem::GetInstance()->m_SystemConfig.InitialPage == 4)
            QRecoverSubWndBase::AnswerRequest(request, DEV_CFG_MODULE, !isHidden());
        return;
    }
    if (event->type() != QTalUIEvent::EventType)
        return;
    const auto& ui = *static_cast<QTalUIEvent*>(event);
    switch (ui.m_code) {
    case UIEVENT_SELECT_DEVICE:
        m_leftBar->SelectNode(2, UIEventValue<UIEVENT_SELECT_DEVICE>(ui));
        break;
    case UIEVENT_SELECT_CHANNEL:
        m_leftBar->SelectNode(3, UIEventValue<UIEVENT_SELECT_CHANNEL>(ui));
        break;
    default:
        break;
    }
}

void DeviceConfig::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_page->setGeometry(0, 0, width(), height());
}
