/*
 * Lets the operator bind channels of known devices to the numbered slots of a recorder's
 * remote-setting record. SetRemoteSetting takes the record, LoadBindings copies its enabled
 * entries into m_bindings and the parallel index and name lists, and RefreshAll passes those to
 * the two views and the tree. Ticks in the tree are checked against the free slots and noted in
 * m_pending. Pushing and popping change the copies alone; saving writes them back to the record
 * and sends it. Device deletions are re-emitted as a queued signal, so their handling runs later
 * from the event loop.
 */
#include "LocalNvr/qchannelmanager.h"

#include <algorithm>
#include <vector>

#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QScrollArea>
#include <QSet>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStandardItem>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "LocalNvr/qchannelbreviarywigdet.h"
#include "LocalNvr/qchannellistwidget.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/grouptreemodel.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {

constexpr int kGroupKind = 1;
constexpr int kDeviceKind = 2;
constexpr int kChannelKind = 3;
constexpr int kWholeDeviceType = 1;
constexpr int kVideoChannel = 1;
constexpr int kDefaultPort = 37777;
constexpr int kButtonOk = 1024;
constexpr int kButtonCancel = 8192;
// The tree model's mode that lists video channels only and shows a single-channel device as one node:
// such a device is bound as a whole.
constexpr int kBindingTreeMode = 2;
constexpr int kCaptureWaitMs = 3000;

int KindOf(const QStandardItem* item)
{
    // 0 is none of the node kinds, so a null item falls through the kind tests below.
    return item ? item->data(MeridModel::TreeRoleNodeKind).toInt() : 0;
}

qint64 IdOf(const QStandardItem* item)
{
    return item ? item->data(MeridModel::TreeRoleNodeId).toLongLong() : -1;
}

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// Turns a slot into the unbound state: disabled, without address or login, on the default port.
// nIndex becomes 0 here, so OnSaveBtnClicked sets the slot number afterwards.
void ResetEntry(OrbSdk::RemoteChannelInfo_t& entry)
{
    entry.strReserved1.clear();
    entry.byEnable = 0;
    entry.nIndex = 0;
    entry.strAddress.clear();
    entry.nPort = kDefaultPort;
    entry.nChannel = 0;
    entry.nReserved1[0] = entry.nReserved1[1] = 0;
    entry.strUser.clear();
    entry.strPassword.clear();
    entry.strName.clear();
    entry.strReserved2.clear();
    entry.nOne = 1;
    entry.nReserved2[0] = entry.nReserved2[1] = entry.nReserved2[2] = 0;
    entry.nReserved3 = 0;
}

// Describes a device channel as a slot entry. channel is the number within the device, and 0 when
// a whole device is bound. nIndex is left 0 because the slot is not known here; saving fills it
// in.
void FillEntry(OrbSdk::RemoteChannelInfo_t& entry, MeridLogic::IDevice* device, int channel)
{
    if (device == nullptr) {
        ResetEntry(entry);
        return;
    }
    entry.strReserved1.clear();
    entry.byEnable = 1;
    entry.nIndex = 0;
    entry.strAddress = device->GetAddress();
    entry.nPort = device->GetPort();
    entry.strUser = device->GetUserName();
    entry.strPassword = device->GetPassword();
    entry.strName = device->GetName();
    entry.nChannel = channel;
    entry.nReserved1[0] = entry.nReserved1[1] = 0;
    entry.strReserved2.clear();
    entry.nOne = 1;
    entry.nReserved2[0] = entry.nReserved2[1] = entry.nReserved2[2] = 0;
    entry.nReserved3 = 0;
}

// window colours the enabled states; the disabled state has a fixed dark tone whatever the caller
// passes.
QPalette TreePalette(const QColor& window)
{
    QPalette palette;
    const QColor dark(42, 46, 51);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Window, window);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, dark);
    palette.setColor(QPalette::Disabled, QPalette::Window, dark);
    return palette;
}

void CutStrip(PixmapButtonEx* button, const QString& path)
{
    const QPixmap strip(path);
    // Offsets into a strip of 18-pixel cells, in the order SetPixmaps takes its five pictures. The
    // cell at 18 is used twice, so four cells, 72 pixels, cover all five.
    const int left[5] = {54, 36, 18, 0, 18};
    QPixmap pieces[5];
    for (int i = 0; i < 5; ++i)
        pieces[i] = strip.isNull() ? QPixmap() : strip.copy(left[i], 0, 18, 18);
    button->SetPixmaps(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4]);
}

} // namespace

QChannelManager::QChannelManager(QWidget* parent) : QWidget(parent)
{
    // Queued signals store their arguments until delivery, and Qt can do that with registered
    // types alone; without this, the int64_t device signals would not arrive.
    qRegisterMetaType<int64_t>("int64_t");
    SetupUi();

    MeridLogic::IDeviceManager* devices = Devices();
    m_treeModel = new MeridModel::GroupTreeModel(devices, kBindingTreeMode, this);
    m_pGroupTreeWidget->SetDeviceManager(devices);
    m_pGroupTreeWidget->SetModel(m_treeModel);
    m_pGroupTreeWidget->EnableCheckBox(true);
    m_pGroupTreeWidget->HideNodeEmap(true);
    m_pGroupTreeWidget->HideNodeP2PDevice(true);
    for (int type : {7, 15, 10, 12, 8, 9, 14, 16})
        m_pGroupTreeWidget->AddDeviceBlackList(type);
    m_pGroupTreeWidget->SetSearchVisible(true);

    connect(m_pGroupTreeWidget, &MeridComponent::GroupTreeCtrl::SignalChecked, this, &QChannelManager::OnGroupTreeChecked);
    connect(m_pGroupTreeWidget, &MeridComponent::GroupTreeCtrl::SignalSearchChanged, this,
            &QChannelManager::OnGroupTreeSearchChanged);
    // Queued, so that changes to m_pending and the tree happen from the event loop and not inside
    // the device manager's notification.
    connect(this, &QChannelManager::SignalDeviceRemove, this, &QChannelManager::OnDeviceRemove, Qt::QueuedConnection);
    connect(this, &QChannelManager::SignalDeviceUpdateFinish, this, &QChannelManager::OnDeviceUpdateFinish,
            Qt::QueuedConnection);
    connect(m_pbtnBreviary, &QPushButton::clicked, this, &QChannelManager::OnBreviaryBtnClicked);
    connect(m_pbtnList, &QPushButton::clicked, this, &QChannelManager::OnDescBtnClicked);
    connect(m_pbtnPushChannel, &QPushButton::clicked, this, &QChannelManager::OnPushChannelBtnClicked);
    connect(m_pbtnPopChannel, &QPushButton::clicked, this, &QChannelManager::OnPopChannelBtnClicked);
    connect(m_pbtnSave, &QPushButton::clicked, this, &QChannelManager::OnSaveBtnClicked);
    // stateChanged fires for changes made in code too, so OnSelectAllState setting this box comes
    // back through OnSelectAllClicked, which therefore has to tell a summary from a request.
    connect(m_checkBoxSelChannel, &QCheckBox::stateChanged, this, &QChannelManager::OnSelectAllClicked);
    // Connecting the grid is enough: a tick in the list is mirrored into its tile, and that tile's
    // change makes the grid report the summary.
    connect(m_pBreviaryWigdet, &QChannelBreviaryWigdet::SignalSelectAllState, this, &QChannelManager::OnSelectAllState);
    connect(m_pBreviaryWigdet, &QChannelBreviaryWigdet::SignalRefreshSnapshot, this, &QChannelManager::OnRefreshSnapshot);
    m_stackedWidget->setCurrentIndex(0);
    m_deviceId = 0;
    m_pbtnBreviary->SwitchPixmapGroup(true);

    LoadViewStrips();
    connect(this, &QChannelManager::sgnLoadPic, this, &QChannelManager::LoadPic, Qt::QueuedConnection);

    // Without a snapshot folder the page works on without device notifications and pictures.
    const QString folder = GetConfigFilePath(QStringLiteral("/Capture"));
    // Leaving here skips setting m_observing and creating the player, which is why the destructor
    // tests both.
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return;

    QTalClientApp& app = TalClientApp();
    if (app.m_pDevConfigManager != nullptr) {
        app.m_pDevConfigManager->SetSnapshotFolder(QDir(folder).absolutePath().toUtf8().toStdString());
        app.m_pDevConfigManager->AddObserver(this);
    }
    if (devices != nullptr)
        devices->AddObserver(this);
    if (app.m_pRealStreamComponent != nullptr)
        app.m_pRealStreamComponent->AddListener(this, nullptr);
    // Set even when a component was absent, hence the destructor tests the pointers again before
    // unregistering.
    m_observing = true;

    m_player = new QRealPlayCtrl(this);
    m_player->SetSdkEntity(app.m_pSdkEntity);
    m_player->SetRealStreamComponent(app.m_pRealStreamComponent);
    m_player->SetRenderComponent(app.m_pRenderComponent);
    m_player->SetTalkStreamComponent(app.m_pTalkStreamComponent);
    m_player->SetPlaybackComponent(app.m_pPlaybackComponent);
    m_player->SetQueryComponent(app.m_pQueryComponent);
    m_player->SetIvsDrawComponent(app.m_pIvsDrawComponent);
    m_player->SetOwner(this);
    m_player->SetPlayBtnsEnabled(false);
    m_player->SetSplitNum(1);
    m_player->SetAllWndScaleType(0);
    m_player->GetVideoPlayDlg()->SetWndMouseMode(0, true, false);
    m_player->hide();

    ResetSnapshotTasks();

    m_taskTimer = new QTimer(this);
    m_taskTimer->setSingleShot(false);
    // Timeouts are delivered from the event loop, so none is lost between start and connect; the
    // first comes about 500 ms after the tasks are reset.
    m_taskTimer->start(500);
    connect(m_taskTimer, &QTimer::timeout, this, &QChannelManager::OnTaskCheckTimeout);
    connect(this, &QChannelManager::sgnCaptureResult, this, &QChannelManager::OnDealCaptureResult,
            Qt::QueuedConnection);
}

QChannelManager::~QChannelManager()
{
    // The picture component cannot take a listener back: a capture under way is let finish before the page
    // goes, so that its answer never reaches a page that is gone.
    QElapsedTimer waited;
    waited.start();
    // The flag is polled every 5 ms for at most about 3 seconds. The page's slots do not run
    // meanwhile, since this thread's event loop is blocked.
    while (m_captureOutstanding && waited.elapsed() < kCaptureWaitMs)
        QThread::msleep(5);
    QTalClientApp& app = TalClientApp();
    // Unregistering comes first, while the members that the notifications lead to still exist.
    if (m_observing) {
        if (app.m_pDevConfigManager != nullptr)
            app.m_pDevConfigManager->RemoveObserver(this);
        if (Devices() != nullptr)
            Devices()->RemoveObserver(this);
        if (app.m_pRealStreamComponent != nullptr)
            app.m_pRealStreamComponent->RemoveListener(this, nullptr);
    }
    // m_bindings owns its entries; the map's clear would drop the pointers without freeing them.
    for (auto& binding : m_bindings)
        delete binding.second;
    m_bindings.clear();
    if (m_player != nullptr) {
        // The player is a child of the page and is deleted by QObject after this body, so here it
        // is merely closed and detached.
        m_player->CloseVideo(0, true);
        m_player->DetachComponent();
    }
}

void QChannelManager::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QChannelManager"));
    resize(920, 634);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    m_pGroupTreeWidget = new MeridComponent::GroupTreeCtrl(this);
    m_pGroupTreeWidget->setObjectName(QStringLiteral("pGroupTreeWidget"));
    m_pGroupTreeWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_pGroupTreeWidget->setMinimumSize(200, 0);
    m_pGroupTreeWidget->setMaximumSize(200, 16777215);
    m_pGroupTreeWidget->setPalette(TreePalette(QColor(42, 46, 51)));
    m_pGroupTreeWidget->setAutoFillBackground(true);
    // The tree spans both rows of column 0; the push and pop buttons take column 1, and the views
    // stand above Save in column 2.
    gridLayout->addWidget(m_pGroupTreeWidget, 0, 0, 2, 1);

    auto* verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(10);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_pbtnPushChannel = new Facetta::LXImpPushButton(QStringLiteral(">>"), this);
    m_pbtnPushChannel->setObjectName(QStringLiteral("pbtnPushChannel"));
    m_pbtnPushChannel->setFixedSize(70, 24);
    verticalLayout_2->addWidget(m_pbtnPushChannel);
    m_pbtnPopChannel = new Facetta::LXImpPushButton(QStringLiteral("<<"), this);
    m_pbtnPopChannel->setObjectName(QStringLiteral("pbtnPopChannel"));
    m_pbtnPopChannel->setFixedSize(70, 24);
    verticalLayout_2->addWidget(m_pbtnPopChannel);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridLayout->addLayout(verticalLayout_2, 0, 1);

    auto* verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    int left = 0, top = 0, right = 0, bottom = 0;
    verticalLayout->getContentsMargins(&left, &top, &right, &bottom);
    verticalLayout->setContentsMargins(left, top, right, 6);

    auto* titlewidget = new QWidget(this);
    titlewidget->setObjectName(QStringLiteral("titlewidget"));
    titlewidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titlewidget->setMinimumSize(0, 30);
    titlewidget->setMaximumSize(16777215, 30);
    titlewidget->setPalette(TreePalette(QColor(106, 111, 115)));
    titlewidget->setAutoFillBackground(true);
    auto* gridLayout_5 = new QGridLayout(titlewidget);
    gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));
    gridLayout_5->setContentsMargins(0, 0, 0, 0);
    auto* gridLayout_4 = new QGridLayout();
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->getContentsMargins(&left, &top, &right, &bottom);
    gridLayout_4->setContentsMargins(20, top, 20, bottom);
    m_checkBoxSelChannel = new LXGUI::LXCheckBox(titlewidget);
    m_checkBoxSelChannel->setObjectName(QStringLiteral("checkBoxSelChannel"));
    m_checkBoxSelChannel->setFocusPolicy(Qt::NoFocus);
    m_checkBoxSelChannel->setText(tr("Selected Channel"));
    gridLayout_4->addWidget(m_checkBoxSelChannel, 1, 0);
    gridLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    auto* widget = new QWidget(titlewidget);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedSize(60, 24);
    widget->setStyleSheet(QStringLiteral("border-radius:12px;\nbackground:#2F3337;"));
    auto* gridLayout_6 = new QGridLayout(widget);
    gridLayout_6->setObjectName(QStringLiteral("gridLayout_6"));
    gridLayout_6->setContentsMargins(6, 0, 6, 0);
    m_pbtnBreviary = new PixmapButtonEx(widget);
    m_pbtnBreviary->setObjectName(QStringLiteral("pbtnBreviary"));
    m_pbtnList = new PixmapButtonEx(widget);
    m_pbtnList->setObjectName(QStringLiteral("pbtnList"));
    for (PixmapButtonEx* button : {m_pbtnBreviary, m_pbtnList}) {
        button->setFixedSize(18, 18);
        button->setIconSize(QSize(18, 18));
        button->setCheckable(true);
        button->setAutoExclusive(false);
        button->SwitchPixmapGroup(true);
        button->setText(QString());
    }
    gridLayout_6->addWidget(m_pbtnBreviary, 0, 0);
    gridLayout_6->addWidget(m_pbtnList, 0, 1);
    gridLayout_4->addWidget(widget, 1, 2);
    gridLayout_5->addLayout(gridLayout_4, 0, 0);
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    // Neither the group nor the buttons are exclusive, so the two view handlers switch both
    // buttons by hand.
    m_buttonGroup->setExclusive(false);
    m_buttonGroup->addButton(m_pbtnList);
    m_buttonGroup->addButton(m_pbtnBreviary);
    verticalLayout->addWidget(titlewidget);

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto* rightWnd = new QWidget();
    rightWnd->setObjectName(QStringLiteral("rightWnd"));
    rightWnd->setGeometry(QRect(0, 0, 614, 545));
    rightWnd->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* gridLayout_2 = new QGridLayout(rightWnd);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    m_stackedWidget = new QStackedWidget(rightWnd);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_stackedWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pBreviaryWigdet = new QChannelBreviaryWigdet();
    m_pBreviaryWigdet->setObjectName(QStringLiteral("pBreviaryWigdet"));
    m_pBreviaryWigdet->setPalette(TreePalette(QColor(47, 51, 55)));
    m_pBreviaryWigdet->setAutoFillBackground(true);
    m_pListWidget = new QChannelListWidget();
    m_pListWidget->setObjectName(QStringLiteral("pListWidget"));
    m_pListWidget->setAutoFillBackground(false);
    // The order matters: grid and list find each other as page 0 and page 1 of this stack, and the
    // view buttons switch by the same numbers.
    m_stackedWidget->addWidget(m_pBreviaryWigdet);
    m_stackedWidget->addWidget(m_pListWidget);
    gridLayout_2->addWidget(m_stackedWidget, 0, 0);
    scrollArea->setWidget(rightWnd);
    verticalLayout->addWidget(scrollArea);
    gridLayout->addLayout(verticalLayout, 0, 2);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->getContentsMargins(&left, &top, &right, &bottom);
    horizontalLayout->setContentsMargins(left, 0, right, bottom);
    horizontalLayout->addItem(new QSpacerItem(448, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pbtnSave = new Facetta::LXImpPushButton(tr("Save"), this);
    m_pbtnSave->setObjectName(QStringLiteral("pbtnSave"));
    m_pbtnSave->setFixedSize(70, 24);
    horizontalLayout->addWidget(m_pbtnSave);
    gridLayout->addLayout(horizontalLayout, 1, 2);
}

void QChannelManager::LoadViewStrips()
{
    CutStrip(m_pbtnBreviary, QStringLiteral("./Skin/theme1/playback/thumbnail.png"));
    m_pbtnBreviary->SetCheckedState(true);
    CutStrip(m_pbtnList, QStringLiteral("./Skin/theme1/playback/list.png"));
}

// --- what the control page asks ----------------------------------------------------------------------------

void QChannelManager::SetRemoteSetting(int /*version*/, int64_t deviceId, OrbSdk::DevConfigEx_RemoteSetting* record,
                                       bool show)
{
    // The record stays the caller's: the page keeps the pointer, and saving writes through it, so
    // it must live until another record or null is set here.
    m_deviceId = deviceId;
    m_record = record;
    // Without a record the page hides; pushing and saving test m_record and then do nothing.
    if (!record) {
        hide();
        return;
    }
    LoadBindings();
    RefreshAll();
    if (show && isHidden())
        this->show();
}

void QChannelManager::GetBoundChannels(QList<int>& channels, QStringList& names)
{
    // Reading the record again makes the answer match what the record holds; bindings pushed but
    // not saved are replaced by it.
    LoadBindings();
    channels = m_boundIndexes;
    names = m_boundNames;
}

bool QChannelManager::IsChannelBound(int channel) const
{
    return m_bindings.count(channel) != 0;
}

int QChannelManager::BindLimit() const
{
    if (m_record == nullptr)
        return kBindLimit;
    // Compared as unsigned before the conversion, so a huge nCount cannot turn into a negative
    // limit. A record with 8 entries gives 8 when kBindLimit is larger.
    return int(std::min<uint32_t>(m_record->nCount, uint32_t(kBindLimit)));
}

int QChannelManager::FreeSlots() const
{
    // With a limit of 16 and 5 bound slots, 11 are free. Bindings not yet saved count as well.
    return BindLimit() - m_boundIndexes.size();
}

QString QChannelManager::LimitText() const
{
    return tr("Cannot bind channels more than %1.").arg(BindLimit());
}

void QChannelManager::Notify(const QString& text) const
{
    TalClientApp().AddNotification(tr("Prompt"), text, 1);
}

void QChannelManager::LoadBindings()
{
    // Everything is emptied before the checks below, so a missing record or an unknown recorder
    // leaves no bindings behind from the previous one.
    m_boundIndexes.clear();
    m_boundNames.clear();
    for (auto& binding : m_bindings)
        delete binding.second;
    m_bindings.clear();

    MeridLogic::IDeviceManager* devices = Devices();
    if (m_record == nullptr || devices == nullptr)
        return;
    MeridLogic::LogicDeviceInfo nvr;
    if (devices->GetDeviceInfo(m_deviceId, nvr) != 0)
        return;
    const int count = int(std::min<uint32_t>(m_record->nCount, uint32_t(OrbSdk::DevConfigEx_RemoteSetting::kMaxEntries)));
    // A slot must lie within four bounds: the record's count, its array, the page's limit and the
    // recorder's channel ids. Slots and channel ids are matched by position. Disabled slots are
    // skipped but the others keep their number: with 0 and 2 enabled, m_boundIndexes is 0, 2.
    for (int i = 0; i < count && i < kBindLimit && i < int(nvr.m_channelIds.size()); ++i) {
        const OrbSdk::RemoteChannelInfo_t& entry = m_record->stuChannels[i];
        if (!entry.byEnable)
            continue;
        // A copy, so that pushing and popping leave the record unchanged until it is saved.
        auto* copy = new OrbSdk::RemoteChannelInfo_t(entry);
        m_bindings[i] = copy;
        m_boundIndexes.append(i);
        QString name = QString::fromStdString(copy->strName.str());
        MeridLogic::ChannelRecord channel;
        // The recorder's own channel name is added where it has one: an entry named Gate on a
        // channel named Yard shows as Gate_Yard.
        if (devices->GetChannel(nvr.m_channelIds[size_t(i)], channel) == 0 && channel.m_kind == kVideoChannel &&
            !channel.m_name.empty())
            name += QStringLiteral("_") + QString::fromStdString(channel.m_name);
        m_boundNames.append(name);
    }
}

void QChannelManager::RefreshAll()
{
    HideBoundNodes();
    RequestSnapshots();
    // The widgets take vectors, and both must get the same pair of lists because they mirror ticks
    // by channel index.
    const std::vector<int> indexes(m_boundIndexes.begin(), m_boundIndexes.end());
    const std::vector<QString> names(m_boundNames.begin(), m_boundNames.end());
    m_pBreviaryWigdet->SetChannels(indexes, names);
    m_pListWidget->SetChannels(indexes, names);
    m_checkBoxSelChannel->setCheckState(Qt::Unchecked);
    emit OnSignalBindChannelChange(m_boundIndexes.size());
}

void QChannelManager::HideBoundNodes()
{
    MeridLogic::IDeviceManager* devices = Devices();
    std::vector<MeridLogic::LogicDeviceInfo> map;
    if (devices == nullptr || devices->GetDeviceMap(map) != 0)
        return;
    QSet<qint64> hiddenDevices;
    QSet<qint64> hiddenChannels;
    for (const auto& binding : m_bindings) {
        const std::string& address = binding.second->strAddress.str();
        // Entries refer to devices by address; one whose address matches no known device hides
        // nothing.
        const auto device = std::find_if(map.begin(), map.end(),
                                         [&](const MeridLogic::LogicDeviceInfo& info) { return info.m_address == address; });
        if (device == map.end())
            continue;
        // A whole-device type is bound through its device node, so that is hidden; for others the
        // video channel with the entry's number is looked up.
        if (devices->GetDeviceType(device->m_id) == kWholeDeviceType) {
            hiddenDevices.insert(device->m_id);
            continue;
        }
        for (int64_t channelId : device->m_channelIds) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(channelId, channel) == 0 && channel.m_number == binding.second->nChannel &&
                channel.m_kind == kVideoChannel) {
                hiddenChannels.insert(channelId);
                break;
            }
        }
    }
    // Both sets are built from scratch and describe the current bindings, not the difference from
    // the last call.
    m_pGroupTreeWidget->HideNodeDevice(hiddenDevices);
    m_pGroupTreeWidget->HideNodeChannel(hiddenChannels);
    m_pGroupTreeWidget->FilterResearch();
}

int QChannelManager::FindFreeSlot() const
{
    // The lowest gap is taken: with 0, 1 and 3 bound, the result is 2, and -1 means no slot within
    // the limit is free.
    for (int i = 0; i < BindLimit(); ++i) {
        if (m_bindings.count(i) == 0)
            return i;
    }
    return -1;
}

void QChannelManager::InsertBinding(int index, const QString& name, OrbSdk::RemoteChannelInfo_t* entry)
{
    // Keeps the index and name lists parallel and ascending: inserting 2 into 0, 1, 3 skips 0 and
    // 1 and lands at position 2. The entry now belongs to m_bindings.
    int position = 0;
    while (position < m_boundIndexes.size() && m_boundIndexes[position] <= index)
        ++position;
    m_boundIndexes.insert(position, index);
    m_boundNames.insert(position, name);
    // operator[] creates a null pointer for a new slot, and deleting null does nothing; an
    // occupied slot has its old entry freed.
    delete m_bindings[index];
    m_bindings[index] = entry;
}

// Finds the tree node that stands for a binding, by the same rules HideBoundNodes applies, so a
// change to one belongs in both. The result is a device id for a whole-device type, otherwise a
// channel id, and -1 when nothing matches.
int64_t QChannelManager::FindTreeIdOfBinding(const std::string& address, int channelNumber) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    std::vector<MeridLogic::LogicDeviceInfo> map;
    if (devices == nullptr || devices->GetDeviceMap(map) != 0)
        return -1;
    const auto device = std::find_if(map.begin(), map.end(),
                                     [&](const MeridLogic::LogicDeviceInfo& info) { return info.m_address == address; });
    if (device == map.end())
        return -1;
    if (devices->GetDeviceType(device->m_id) == kWholeDeviceType)
        return device->m_id;
    for (int64_t channelId : device->m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) == 0 && channel.m_number == channelNumber &&
            channel.m_kind == kVideoChannel)
            return channelId;
    }
    return -1;
}

// --- checking in the tree ---------------------------------------------------------------------------------

bool QChannelManager::IsBindable(QStandardItem* item) const
{
    const int kind = KindOf(item);
    if (kind == kChannelKind)
        return true;
    // A device node can be bound itself just when its type is bound as a whole; other devices are
    // bound through their channels. Being online is not part of this test.
    return kind == kDeviceKind && Devices() != nullptr && Devices()->GetDeviceType(IdOf(item)) == kWholeDeviceType;
}

int QChannelManager::CountCheckedBindable() const
{
    std::vector<QStandardItem*> checked;
    m_pGroupTreeWidget->GetAllCheckedItem(checked);
    return int(std::count_if(checked.begin(), checked.end(), [this](QStandardItem* item) { return IsBindable(item); }));
}

void QChannelManager::Uncheck(QStandardItem* item)
{
    m_pGroupTreeWidget->CheckItem(item, false);
}

// The pending list keeps nodes by kind and id: the tree model builds its items afresh whenever a device or its
// state changes, so an item pointer kept across such a change would point at nothing.
void QChannelManager::SyncPendingItem(QStandardItem* item)
{
    if (item == nullptr)
        return;
    const NodeKey key(KindOf(item), IdOf(item));
    const int position = m_pending.indexOf(key);
    if (position >= 0) {
        // A partial state changes nothing: a noted node stays and a new one is not added.
        if (item->checkState() == Qt::Unchecked)
            m_pending.removeAt(position);
        return;
    }
    if (item->checkState() != Qt::Checked)
        return;
    // Keeps the newest nodes within the free slots: with 4 free and 4 noted, a fifth pushes out
    // the oldest. With no slot free the list may be empty, and removeFirst needs an element.
    if (!m_pending.isEmpty() && m_pending.size() >= FreeSlots()) {
        WKL_INFO("Vaultor checked item count :%d", m_pending.size());
        m_pending.removeFirst();
    }
    m_pending.append(key);
}

void QChannelManager::OnItemUnchecked(QStandardItem* item)
{
    const int kind = KindOf(item);
    std::vector<QStandardItem*> visible;
    if (kind == kDeviceKind) {
        if (IsBindable(item)) {
            SyncPendingItem(item);
            return;
        }
        // An ordinary device is not noted itself, so its visible channels are brought into line
        // one by one.
        m_pGroupTreeWidget->GetVisibleItem(item, visible);
        for (QStandardItem* below : visible) {
            if (KindOf(below) == kChannelKind)
                SyncPendingItem(below);
        }
    } else if (kind == kChannelKind) {
        SyncPendingItem(item);
    } else if (kind == kGroupKind) {
        m_pGroupTreeWidget->GetVisibleItem(item, visible);
        // The visible nodes below a group can be of several kinds; those that cannot be bound are
        // passed over.
        for (QStandardItem* below : visible) {
            if (KindOf(below) == kChannelKind || (KindOf(below) == kDeviceKind && IsBindable(below)))
                SyncPendingItem(below);
        }
    }
}

bool QChannelManager::IsGroupAllPending(const std::vector<QStandardItem*>& items) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return false;
    QList<NodeKey> collected;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        QStandardItem* item = *it;
        if (KindOf(item) == kChannelKind) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(IdOf(item), channel) == 0 && devices->IsDeviceOnline(channel.m_deviceId))
                collected.append(NodeKey(kChannelKind, IdOf(item)));
        } else if (KindOf(item) == kDeviceKind && devices->IsDeviceOnline(IdOf(item)) &&
                   devices->GetDeviceType(IdOf(item)) == kWholeDeviceType) {
            collected.append(NodeKey(kDeviceKind, IdOf(item)));
        }
    }
    // Equal sizes plus every collected node being noted means both hold the same nodes. Offline
    // nodes are left out: with channels 11 and 12 online, 13 offline and 11, 12 noted, the group
    // counts as fully pending. Two empty lists match as well.
    if (collected.size() != m_pending.size())
        return false;
    return std::all_of(collected.begin(), collected.end(), [this](const NodeKey& key) { return m_pending.contains(key); });
}

void QChannelManager::OnGroupTreeChecked(const QModelIndex& iIndex, bool bCheck)
{
    QStandardItem* item = m_pGroupTreeWidget->GetItem(iIndex);
    if (item == nullptr)
        return;
    // The tree's states are settled first, because the handlers and the count below read them. The
    // limit checks rely on that count including the nodes just ticked.
    m_pGroupTreeWidget->UpdateSelectedState(item, bCheck);
    if (!bCheck) {
        OnItemUnchecked(item);
        return;
    }
    const int checkedCount = CountCheckedBindable();
    const int freeSlots = FreeSlots();
    switch (KindOf(item)) {
    case kDeviceKind:
        CheckDeviceItem(item, checkedCount, freeSlots);
        break;
    case kChannelKind:
        CheckChannelItem(item, checkedCount, freeSlots);
        break;
    case kGroupKind:
        CheckGroupItem(iIndex, checkedCount, freeSlots);
        break;
    default:
        break;
    }
}

void QChannelManager::CheckDeviceItem(QStandardItem* item, int checkedCount, int freeSlots)
{
    MeridLogic::IDeviceManager* devices = Devices();
    const qint64 id = IdOf(item);
    if (devices == nullptr || !devices->IsDeviceOnline(id)) {
        // Unchecked before the pending list is synchronised, because SyncPendingItem reads the
        // node's check state.
        Uncheck(item);
        OnItemUnchecked(item);
        Notify(tr("Cannot bind offline channel."));
        return;
    }
    const bool whole = devices->GetDeviceType(id) == kWholeDeviceType;
    const bool full = m_pending.size() >= freeSlots;
    std::vector<QStandardItem*> visible;
    m_pGroupTreeWidget->GetVisibleItem(item, visible);
    std::vector<QStandardItem*> channels;
    for (QStandardItem* below : visible) {
        if (KindOf(below) == kChannelKind && below->checkState() == Qt::Checked)
            channels.push_back(below);
    }
    if (checkedCount > freeSlots && whole) {
        // A whole device is one binding, so it either fits or is taken back entirely.
        Uncheck(item);
        SyncPendingItem(item);
        Notify(LimitText());
    } else if (checkedCount > freeSlots) {
        bool anyPending = false;
        int i = 0;
        // The surplus is taken from the end: with 4 free slots, nothing noted and 6 channels
        // ticked, the last two visible ones are unticked and the other four noted. When the list
        // was full already, all ticked channels of the device are cleared.
        for (auto it = channels.rbegin(); it != channels.rend(); ++it, ++i) {
            if (i < checkedCount - freeSlots || full)
                Uncheck(*it);
            // Asked before SyncPendingItem, which would remove the unticked channel from the list.
            anyPending = anyPending || m_pending.contains(NodeKey(kChannelKind, IdOf(*it)));
            SyncPendingItem(*it);
        }
        // With a full list and a channel of this device already noted, the click works as a way to
        // clear the device, so no limit message follows.
        if (!(full && anyPending))
            Notify(LimitText());
    } else if (whole) {
        SyncPendingItem(item);
    } else {
        for (QStandardItem* channel : channels)
            SyncPendingItem(channel);
    }
}

void QChannelManager::CheckChannelItem(QStandardItem* item, int checkedCount, int freeSlots)
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord channel;
    if (devices == nullptr || devices->GetChannel(IdOf(item), channel) != 0)
        return;
    if (!devices->IsDeviceOnline(channel.m_deviceId)) {
        Notify(tr("Cannot bind offline channel."));
        Uncheck(item);
        SyncPendingItem(item);
        return;
    }
    // The count includes this channel: with 4 free slots the fifth tick gives 5 and is undone, and
    // the sync that follows then finds nothing to add.
    if (checkedCount > freeSlots) {
        Uncheck(item);
        Notify(LimitText());
    }
    SyncPendingItem(item);
}

void QChannelManager::CheckGroupItem(const QModelIndex& index, int checkedCount, int freeSlots)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return;
    std::vector<QStandardItem*> items;
    m_pGroupTreeWidget->GetVisibleItem(index, items);
    const int bindable = int(std::count_if(items.begin(), items.end(), [this](QStandardItem* item) { return IsBindable(item); }));
    // Room is what other ticked nodes leave over: with 8 free slots, 10 ticked and 6 bindable
    // nodes here, 4 lie elsewhere, so 8 - 4 = 4 may stay.
    const int room = freeSlots - (checkedCount - bindable);
    // Also true when this group is exactly what is pending, so checking it once more clears it.
    const bool full = m_pending.size() >= freeSlots || IsGroupAllPending(items);
    int k = 0;
    bool nonePending = true;
    for (QStandardItem* item : items) {
        // Looked up before the sync below can take the node out.
        if (m_pending.contains(NodeKey(KindOf(item), IdOf(item))))
            nonePending = false;
        // k counts accepted nodes alone, so offline ones use up no room and a later online node
        // can still take their place.
        if (k >= room || full) {
            Uncheck(item);
            SyncPendingItem(item);
            continue;
        }
        if (KindOf(item) == kChannelKind) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(IdOf(item), channel) != 0)
                continue;
            if (devices->IsDeviceOnline(channel.m_deviceId)) {
                SyncPendingItem(item);
                ++k;
            } else {
                Uncheck(item);
                SyncPendingItem(item);
            }
        } else if (KindOf(item) == kDeviceKind) {
            const qint64 id = IdOf(item);
            if (!devices->IsDeviceOnline(id)) {
                Uncheck(item);
                SyncPendingItem(item);
            } else if (devices->GetDeviceType(id) == kWholeDeviceType) {
                SyncPendingItem(item);
                ++k;
            }
        }
    }
    // No message when a full list already held something of this group, since the check then
    // served to clear it.
    if (freeSlots < checkedCount && (!full || nonePending))
        Notify(LimitText());
}

void QChannelManager::OnGroupTreeSearchChanged()
{
    std::vector<QStandardItem*> checked;
    m_pGroupTreeWidget->GetAllCheckedItem(checked);
    // A search alters which nodes are visible, and the rules above work on visible nodes, so
    // choosing starts afresh.
    for (QStandardItem* item : checked)
        Uncheck(item);
    m_pending.clear();
}

// --- binding, unbinding, saving ---------------------------------------------------------------------------

void QChannelManager::OnPushChannelBtnClicked()
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (m_record == nullptr || devices == nullptr)
        return;
    const int checkedCount = CountCheckedBindable();
    if (checkedCount <= 0) {
        Notify(tr("You must check at least one channel."));
        return;
    }
    // This is a notice, not a stop: the loop binds nodes until FindFreeSlot finds no more room.
    if (checkedCount > FreeSlots())
        Notify(LimitText());

    std::vector<QStandardItem*> checked;
    m_pGroupTreeWidget->GetAllCheckedItem(checked);
    for (QStandardItem* item : checked) {
        const int kind = KindOf(item);
        MeridLogic::IDevice* device = nullptr;
        int channelNumber = 0;
        QString name;
        if (kind == kDeviceKind) {
            const qint64 id = IdOf(item);
            // GetDevice hands out a reference that is given back by Release on each path from
            // here: the skips, the full case and the end of the loop body.
            device = devices->GetDevice(id);
            if (device == nullptr)
                continue;
            // A device node is bound when its type is bound as a whole, it is online and it has at
            // most one video channel; channelNumber then stays 0.
            if (!(device->GetType() == kWholeDeviceType && device->IsOnline() &&
                  devices->GetChannelCount(id, kVideoChannel) < 2)) {
                device->Release();
                continue;
            }
            name = QString::fromStdString(device->GetName());
        } else if (kind == kChannelKind) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(IdOf(item), channel) != 0)
                continue;
            device = devices->GetDevice(channel.m_deviceId);
            if (device == nullptr)
                continue;
            if (!device->IsOnline()) {
                device->Release();
                continue;
            }
            channelNumber = channel.m_number;
            name = QString::fromStdString(device->GetName()) + QStringLiteral("_") + QString::fromStdString(channel.m_name);
        } else {
            continue;
        }
        // Asked anew for each node, since InsertBinding fills a slot each time, and before the
        // entry is created, so that leaving the loop has no entry to free.
        const int slot = FindFreeSlot();
        if (slot < 0) {
            device->Release();
            break;
        }
        auto* entry = new OrbSdk::RemoteChannelInfo_t();
        FillEntry(*entry, device, channelNumber);
        InsertBinding(slot, name, entry);
        Uncheck(item);
        // The node is bound now, so its note goes too; otherwise it would take up room in
        // m_pending.
        m_pending.removeAll(NodeKey(kind, IdOf(item)));
        device->Release();
    }
    RefreshAll();
}

void QChannelManager::OnPopChannelBtnClicked()
{
    std::vector<int> ticked;
    // The list answers for both views because ticks are mirrored into it.
    m_pListWidget->GetCheckedChannels(ticked);
    if (ticked.empty())
        return;
    QSet<qint64> treeIds;
    for (int index : ticked) {
        const int position = m_boundIndexes.indexOf(index);
        if (position >= 0) {
            m_boundIndexes.removeAt(position);
            m_boundNames.removeAt(position);
        }
        const auto binding = m_bindings.find(index);
        if (binding == m_bindings.end())
            continue;
        // Worked out before the entry is deleted, since the address and channel number come from
        // it.
        const int64_t id = FindTreeIdOfBinding(binding->second->strAddress.str(), binding->second->nChannel);
        if (id >= 0)
            treeIds.insert(id);
        delete binding->second;
        m_bindings.erase(binding);
    }
    RefreshAll();

    std::vector<QStandardItem*> checked;
    m_pGroupTreeWidget->GetAllCheckedItem(checked);
    // A node of a removed binding may still carry a tick; it is unticked so that the unbound
    // channel is not at once chosen again.
    for (QStandardItem* item : checked) {
        if (item->checkState() != Qt::Checked || !treeIds.contains(IdOf(item)))
            continue;
        const bool wholeDevice = KindOf(item) == kDeviceKind && IsBindable(item);
        if (wholeDevice || KindOf(item) == kChannelKind) {
            Uncheck(item);
            SyncPendingItem(item);
        }
    }
}

void QChannelManager::OnSaveBtnClicked()
{
    if (m_record == nullptr)
        return;
    if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to save channel config?"),
                                             kButtonOk | kButtonCancel) != kButtonOk)
        return;
    const int count = int(std::min<uint32_t>(m_record->nCount, uint32_t(OrbSdk::DevConfigEx_RemoteSetting::kMaxEntries)));
    for (int i = 0; i < BindLimit() && i < count; ++i) {
        OrbSdk::RemoteChannelInfo_t& entry = m_record->stuChannels[i];
        const auto binding = m_bindings.find(i);
        // Each slot up to the limit is written, bound or not, so one that was popped is switched
        // off in the record.
        if (binding != m_bindings.end()) {
            entry = *binding->second;
            entry.byEnable = 1;
        } else {
            ResetEntry(entry);
        }
        // Entries made by pushing have nIndex 0, and so do reset ones, so the slot number is set
        // here for both cases.
        entry.nIndex = i;
    }
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    // A missing SDK interface counts as a failure, just like a result other than 0.
    if (config == nullptr || config->SetDevConfigEx(m_record) != 0)
        Notify(tr("Save Vaultor channel config info failed!"));
    else
        Notify(tr("Save Vaultor channel config info success!"));
}

// --- views and select-all -------------------------------------------------------------------------------

void QChannelManager::OnBreviaryBtnClicked()
{
    if (m_stackedWidget->currentIndex() == 0) {
        // The button is checkable and the click toggled it, so the pressed look of the view
        // already shown is put back.
        m_pbtnBreviary->SetCheckedState(true);
        return;
    }
    m_stackedWidget->setCurrentIndex(0);
    RequestSnapshots();
    m_pBreviaryWigdet->SetChannels(std::vector<int>(m_boundIndexes.begin(), m_boundIndexes.end()),
                                   std::vector<QString>(m_boundNames.begin(), m_boundNames.end()));
    m_pbtnBreviary->SetCheckedState(true);
    m_pbtnList->SetCheckedState(false);
}

void QChannelManager::OnDescBtnClicked()
{
    if (m_stackedWidget->currentIndex() == 1) {
        m_pbtnList->SetCheckedState(true);
        return;
    }
    // The list needs no refill here because RefreshAll fills both views, whichever is showing.
    m_stackedWidget->setCurrentIndex(1);
    m_pbtnBreviary->SetCheckedState(false);
    m_pbtnList->SetCheckedState(true);
}

void QChannelManager::OnSelectAllClicked(int state)
{
    if (state == Qt::PartiallyChecked) {
        // With nothing ticked, partial comes from a click stepping the box on from unticked, and
        // it is turned into ticked. With some ticked it is the grid's summary and has to stay.
        if (m_pBreviaryWigdet->GetSelectState() == 0)
            m_checkBoxSelChannel->setCheckState(Qt::Checked);
        return;
    }
    // As tiles change, the grid reports summaries that pass through this slot: ticking three tiles
    // gives 1 twice and then 2. The partial ones return above, and the last finds no box left to
    // change. The list gets its ticks by mirroring; the second call covers boxes that still
    // differ.
    m_pBreviaryWigdet->SetAllCheckState(state);
    m_pListWidget->SetAllCheckState(state);
}

void QChannelManager::OnSelectAllState(int iState)
{
    // The summary values equal Qt::CheckState, 0, 1 and 2, so the cast is exact.
    if (m_checkBoxSelChannel->checkState() != iState)
        m_checkBoxSelChannel->setCheckState(static_cast<Qt::CheckState>(iState));
}

// --- device changes ---------------------------------------------------------------------------------------

int QChannelManager::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    // The cast is valid just for this module and event id. The device id alone is sent on, so the
    // queued slot does not need the event after this call.
    if (event != nullptr && event->m_module == 1 && event->m_eventId == MeridLogic::EventDeviceDeleted)
        emit SignalDeviceRemove(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
    return 0;
}

void QChannelManager::OnDeviceRemove(int64_t iUniqueID)
{
    MeridLogic::IDeviceManager* devices = Devices();
    // Walked backwards so that removeAt shifts only entries already looked at.
    for (int i = m_pending.size() - 1; i >= 0; --i) {
        const NodeKey& key = m_pending[i];
        bool gone = false;
        if (key.first == kDeviceKind) {
            gone = key.second == iUniqueID;
        } else if (key.first == kChannelKind) {
            MeridLogic::ChannelRecord channel;
            // The slot runs after the deletion was announced, so a channel that cannot be looked
            // up any more counts as belonging to the removed device.
            gone = devices == nullptr || devices->GetChannel(key.second, channel) != 0 || channel.m_deviceId == iUniqueID;
        }
        if (gone)
            m_pending.removeAt(i);
    }
}

void QChannelManager::OnDeviceUpdateFinish(int64_t iDeviceID)
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::LogicDeviceInfo info;
    if (devices == nullptr || devices->GetDeviceInfo(iDeviceID, info) != 0)
        return;
    for (const auto& binding : m_bindings) {
        // One hit suffices, because HideBoundNodes goes through all bindings; updates of devices
        // that are not bound leave the tree alone.
        if (binding.second->strAddress.str() == info.m_address) {
            HideBoundNodes();
            return;
        }
    }
}

// The stream listener is registered only so that the real-stream component knows the page; the snapshot
// player follows its own streams.
int QChannelManager::OnGetStreamResult(int, long, void*) { return 0; }
int QChannelManager::OnCloseStreamResult(int, long, void*) { return 0; }
int QChannelManager::OnStreamRunState(int, long, void*) { return 0; }
int QChannelManager::OnReGetStreamResult(int, long, long, void*) { return 0; }
int QChannelManager::OnFirstStreamOccur(int, long, void*) { return 0; }
int QChannelManager::OnStreamNotify(long, void*) { return 0; }
int QChannelManager::OnStreamTimeOut(long, void*) { return 0; }
int QChannelManager::OnOpenFailedNotify(int, long) { return 0; }
