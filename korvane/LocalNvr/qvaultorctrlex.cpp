/*
 * Runs the control page of an NVR installed on this computer: a one-second timer finds it among
 * the known devices, checks that it answers, and fills the tabs when a reload is due. Plans and
 * disk state take one of two paths by m_version: below kVersion3 they go through the NVR service
 * by device id, otherwise through the configuration interface with a login. The page owns the
 * records it reads and passes them to the tabs, whose signals come back here to be carried out.
 * m_busy holds off the poll during a switch or a save, and m_reloadNeeded asks for a load once the
 * NVR answers. Switch operations run on a worker thread, so their notices travel by signal.
 */
#include "LocalNvr/qvaultorctrlex.h"

#include <cstring>
#include <string>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkInterface>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QThread>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "LocalNvr/RecordPlan/qrecplanconfig.h"
#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/qchannelmanager.h"
#include "LocalNvr/qdiskmgrex.h"
#include "LocalNvr/qversioninfowidget.h"
#include "LocalNvr/vaultormainframe.h"
#include "View/Common/vudevefunc.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/Common/qtaluievent.h"
#include "koina/localnvrplace.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxwaitdialog.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "os/oswindow.h"
#include "qtalclientapp.h"

namespace {
// timerEvent compares GetDeviceType with this before a reload, so a device of another type at a
// local address is shown in the title but its tabs are not loaded.
const int kSoftwareNvrType = 14;
// Button flags for the message box, joined into one mask when it is shown. The answer is compared
// with the OK flag alone, so any other answer counts as a refusal.
const int kOkButton = 0x400;
const int kCancelButton = 0x2000;
// How long the page waits to see a reallocated NVR go away before it takes its answers as the restarted one's
// (the restart keeps it away longer than one status poll).
const qint64 kRestartAwaitMs = 5000;
// The position in this table is the index into byKinds of the newer plan record, and the value is
// the bit in dwRecordMask of the older one. Both converters use it, so reordering it would change
// the meaning of plans in both directions.
const uint32_t kFlagBits[5] = {OrbSdk::RecordKind_Regular, OrbSdk::RecordKind_Motion, OrbSdk::RecordKind_Alarm,
                               OrbSdk::RecordKind_MdAlarm, OrbSdk::RecordKind_Smart};

// Copies into a fixed field, cutting what does not fit. Since the field is zeroed first and at
// most size - 1 bytes are copied, it ends in a null: with size 8, "recorder1" becomes "recorde".
// The size must be at least 1, as 0 would wrap round in the subtraction. The cut counts bytes, so
// it can split a multi-byte character.
void CopyCut(char* dst, size_t size, const std::string& text)
{
    std::memset(dst, 0, size);
    std::strncpy(dst, text.c_str(), size - 1);
}

// Gives an empty string when the file can't be opened, which the constructor takes as a sign to
// leave the current style alone.
QString ReadStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}
} // namespace

// The page's widgets, built by hand in Setup. The pointers own nothing: the widgets belong to
// their Qt parents, so deleting a Form leaves them in place. They are valid only after Setup has
// run.
struct QVaultorCtrlEx::Form
{
    QGridLayout* gridLayout = nullptr;
    QWidget* wndTitle = nullptr;
    LXGUI::LXSwitchButton* pbtnOn = nullptr;
    QLabel* name = nullptr;
    QLabel* plblName = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* plblIP = nullptr;
    QLabel* port = nullptr;
    QLabel* plblPort = nullptr;
    QLabel* state = nullptr;
    QLabel* plblState = nullptr;
    QLabel* channel = nullptr;
    QLabel* plblChannel = nullptr;
    QWidget* wndBody = nullptr;
    QWidget* leftWnd = nullptr;
    QPushButton* pbtnDiskmgr = nullptr;
    QPushButton* pbtnChannel = nullptr;
    QPushButton* pbtnRecordPlan = nullptr;
    QPushButton* pbtnVersion = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* rightWnd = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    // Looks texts up under the context "vaultorctrlEx", while the page's own tr() uses the class's
    // context. A text used in both places therefore needs a translation in each.
    static QString Tr(const char* text) { return QCoreApplication::translate("vaultorctrlEx", text); }

    // A null text makes an empty label, used for the value labels that are filled in later.
    QLabel* Label(QWidget* parent, const char* object, const char* text)
    {
        auto* label = new QLabel(text ? Tr(text) : QString(), parent);
        label->setObjectName(QLatin1String(object));
        return label;
    }

    QPushButton* TabButton(QWidget* parent, const char* object, const char* text)
    {
        auto* button = new QPushButton(Tr(text), parent);
        button->setObjectName(QLatin1String(object));
        button->setFixedHeight(50);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }

    // Builds the title row over the body, with the tab buttons on the left and the stacked pages
    // on the right. The stack is still empty and the buttons are not yet in their group: the
    // constructor adds both, because page indexes and button ids have to agree.
    void Setup(QWidget* page)
    {
        // Object names are what Qt style sheet selectors such as "#wndTitle" match, so renaming
        // one can silently drop its style.
        if (page->objectName().isEmpty())
            page->setObjectName(QStringLiteral("vaultorctrlEx"));
        page->resize(1082, 650);
        page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        gridLayout = new QGridLayout(page);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 0, 0, 0);

        wndTitle = new QWidget(page);
        wndTitle->setObjectName(QStringLiteral("wndTitle"));
        wndTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        wndTitle->setMinimumHeight(50);
        wndTitle->setMaximumHeight(50);
        auto* verticalLayout_2 = new QVBoxLayout(wndTitle);
        verticalLayout_2->setContentsMargins(10, 10, 0, 0);
        auto* horizontalLayout = new QHBoxLayout();
        verticalLayout_2->addLayout(horizontalLayout);
        horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        pbtnOn = new LXGUI::LXSwitchButton(wndTitle);
        pbtnOn->setObjectName(QStringLiteral("pbtnOn"));
        pbtnOn->setFixedSize(36, 20);
        horizontalLayout->addWidget(pbtnOn);
        horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        name = Label(wndTitle, "name", "Name:");
        name->setFixedHeight(24);
        plblName = Label(wndTitle, "plblName", nullptr);
        label_3 = Label(wndTitle, "label_3", "IP:");
        plblIP = Label(wndTitle, "plblIP", nullptr);
        port = Label(wndTitle, "port", "Port:");
        plblPort = Label(wndTitle, "plblPort", nullptr);
        state = Label(wndTitle, "state", "State:");
        plblState = Label(wndTitle, "plblState", nullptr);
        channel = Label(wndTitle, "channel", "Channel Number:");
        plblChannel = Label(wndTitle, "plblChannel", nullptr);
        const QList<QPair<QLabel*, QLabel*>> pairs{
            {name, plblName}, {label_3, plblIP}, {port, plblPort}, {state, plblState}, {channel, plblChannel}};
        for (int i = 0; i < pairs.size(); ++i) {
            horizontalLayout->addWidget(pairs.at(i).first);
            horizontalLayout->addWidget(pairs.at(i).second);
            // The stretchable gap goes between pairs and not after the last one: five pairs get
            // four gaps, and the expanding spacer below takes up the rest of the row.
            if (i + 1 < pairs.size())
                horizontalLayout->addItem(new QSpacerItem(100, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
        }
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        gridLayout->addWidget(wndTitle, 0, 0);

        wndBody = new QWidget(page);
        wndBody->setObjectName(QStringLiteral("wndBody"));
        wndBody->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        wndBody->setMinimumWidth(160);
        auto* horizontalLayout_3 = new QHBoxLayout(wndBody);
        horizontalLayout_3->setSpacing(0);
        horizontalLayout_3->setContentsMargins(10, 0, 10, 10);
        leftWnd = new QWidget(wndBody);
        leftWnd->setObjectName(QStringLiteral("leftWnd"));
        leftWnd->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        leftWnd->setMinimumWidth(160);
        auto* verticalLayout = new QVBoxLayout(leftWnd);
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        pbtnDiskmgr = TabButton(leftWnd, "pbtnDiskmgr", "Disk Manager");
        pbtnDiskmgr->setMinimumSize(160, 50);
        pbtnDiskmgr->setIconSize(QSize(24, 24));
        // Matches the page the constructor shows first, index 0 of the stack.
        pbtnDiskmgr->setChecked(true);
        pbtnChannel = TabButton(leftWnd, "pbtnChannel", "Channel Manager");
        pbtnRecordPlan = TabButton(leftWnd, "pbtnRecordPlan", "Record Plan");
        pbtnVersion = TabButton(leftWnd, "pbtnVersion", "Version Info");
        for (QPushButton* button : {pbtnDiskmgr, pbtnChannel, pbtnRecordPlan, pbtnVersion})
            verticalLayout->addWidget(button);
        verticalLayout->addItem(new QSpacerItem(20, 436, QSizePolicy::Minimum, QSizePolicy::Expanding));
        buttonGroup = new QButtonGroup(page);
        buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
        buttonGroup->setExclusive(true);
        horizontalLayout_3->addWidget(leftWnd);

        scrollArea = new QScrollArea(wndBody);
        scrollArea->setObjectName(QStringLiteral("scrollArea"));
        scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        scrollArea->setFrameShape(QFrame::StyledPanel);
        scrollArea->setWidgetResizable(true);
        // Created without a parent because setWidget below hands it to the scroll area, which then
        // owns it.
        rightWnd = new QWidget();
        rightWnd->setObjectName(QStringLiteral("rightWnd"));
        rightWnd->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        rightWnd->setGeometry(0, 0, 900, 582);
        auto* gridLayout_2 = new QGridLayout(rightWnd);
        stackedWidget = new QStackedWidget(rightWnd);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        stackedWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        gridLayout_2->addWidget(stackedWidget, 0, 0);
        scrollArea->setWidget(rightWnd);
        horizontalLayout_3->addWidget(scrollArea);
        gridLayout->addWidget(wndBody, 1, 0);
    }
};

// Builds the page in a fixed order: widgets, the device observer, texts, the four tabs, their
// connections, and last the timer. The first poll can then rely on m_info and the tab pages being
// there. Nothing is read from the NVR here; that waits for timerEvent.
QVaultorCtrlEx::QVaultorCtrlEx(QWidget* parent) : QWidget(parent), m_ui(new Form)
{
    // Qt can carry an argument through a queued connection only if its type is registered under
    // the name used in the signal. SignalUpdateDeviceOnlineStatus is emitted on the library's
    // thread with an int64_t, so without this its queued call would be dropped.
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<uint8_t>("uint8_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    m_ui->Setup(this);
    if (TalClientApp().m_pDeviceManager)
        TalClientApp().m_pDeviceManager->AddObserver(this);
    // The filter sees the mouse release before the switch does, which lets eventFilter ask for
    // confirmation while the switch still shows its old state.
    m_ui->pbtnOn->installEventFilter(this);
    const QString sheet = ReadStyleSheet(QStringLiteral("./Skin/theme1/Vaultor/vaultorctrlex.css"));
    if (!sheet.isEmpty())
        setStyleSheet(sheet);
    RefreshLocalAddresses();
    for (QLabel* label : {m_ui->plblName, m_ui->plblIP, m_ui->plblPort, m_ui->plblState, m_ui->plblChannel})
        label->clear();
    // These texts replace the ones from Setup, with 14 leading spaces and the class's own
    // translation context.
    const QString pad(14, QLatin1Char(' '));
    m_ui->pbtnDiskmgr->setText(QStringLiteral("%1%2").arg(pad, tr("Disk Manager")));
    m_ui->pbtnChannel->setText(QStringLiteral("%1%2").arg(pad, tr("Channel Manager")));
    m_ui->pbtnRecordPlan->setText(QStringLiteral("%1%2").arg(pad, tr("Record Plan")));
    m_ui->pbtnVersion->setText(QStringLiteral("%1%2").arg(pad, tr("Version Info")));
    m_ui->plblChannel->setText(QStringLiteral("--/%1").arg(kChannels));
    // The id given here is passed straight to setCurrentIndex in OnGroupBtnClicked, so it must
    // equal the page's index in the stack: 0 disks, 1 channels, 2 record plan, 3 version.
    m_ui->buttonGroup->addButton(m_ui->pbtnDiskmgr, 0);
    m_ui->buttonGroup->addButton(m_ui->pbtnChannel, 1);
    m_ui->buttonGroup->addButton(m_ui->pbtnRecordPlan, 2);
    m_ui->buttonGroup->addButton(m_ui->pbtnVersion, 3);
#if QT_VERSION >= QT_VERSION_CHECK(5, 15, 0)
    // idClicked exists from Qt 5.15 on; older Qt offers the id through the int overload of
    // buttonClicked, used in the other branch.
    connect(m_ui->buttonGroup, &QButtonGroup::idClicked, this, &QVaultorCtrlEx::OnGroupBtnClicked);
#else
    connect(m_ui->buttonGroup, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &QVaultorCtrlEx::OnGroupBtnClicked);
#endif

    // A starting value only: UpdateSwitchState sets the switch from the running state of the
    // program once polls get that far.
    m_ui->pbtnOn->setChecked(true);
    m_info.reset(new LocalVaultorInfo);
    m_info->Reset();

    // The pages made without a parent get one from insertWidget, after which the stack owns them
    // and they must not be deleted by hand.
    m_channelPage = new QChannelManager(nullptr);
    m_diskPage = new QDiskmgrEx(nullptr);
    m_planPage = new QRecPlanConfig(nullptr);
    m_versionPage = new QVersionInfoWidget(m_ui->stackedWidget);
    m_ui->stackedWidget->insertWidget(0, m_diskPage);
    m_ui->stackedWidget->insertWidget(1, m_channelPage);
    m_ui->stackedWidget->insertWidget(2, m_planPage);
    m_ui->stackedWidget->insertWidget(3, m_versionPage);
    m_ui->stackedWidget->setCurrentIndex(0);
    m_currentTab = 0;

    connect(m_diskPage, &QDiskmgrEx::SingnalStrategyChanged, this, &QVaultorCtrlEx::OnDiskStrategyChanged);
    connect(m_channelPage, &QChannelManager::OnSignalBindChannelChange, this, &QVaultorCtrlEx::OnBindChannelChange);
    connect(m_diskPage, &QDiskmgrEx::SingnalReleaseDisk, this, &QVaultorCtrlEx::OnReleaseDisk);
    connect(m_diskPage, &QDiskmgrEx::SingnalReallocDisk, this, &QVaultorCtrlEx::OnReallocDisk);
    connect(this, &QVaultorCtrlEx::SignalUpdateDeviceOnlineStatus, this, &QVaultorCtrlEx::OnUpdateDeviceOnlineStatus);
    connect(m_planPage, &QRecPlanConfig::sgnOnSave, this, &QVaultorCtrlEx::OnSaveRecordPlan);
    connect(this, &QVaultorCtrlEx::SignalAddNotification, this, &QVaultorCtrlEx::OnAddNotification);

    // Qt calls timerEvent about once a second with this id; other timer ids are turned away there.
    m_timerId = startTimer(1000);
}

// The page leaves the device manager's observers before its records are freed.
QVaultorCtrlEx::~QVaultorCtrlEx()
{
    if (TalClientApp().m_pDeviceManager)
        TalClientApp().m_pDeviceManager->RemoveObserver(this);
    ReleaseRecords();
}

// Frees the records held from the NVR and sets each pointer to null, so a second call does
// nothing. m_remoteSetting is given back through Release, the others are deleted.
void QVaultorCtrlEx::ReleaseRecords()
{
    if (m_remoteSetting)
        m_remoteSetting->Release();
    m_remoteSetting = nullptr;
    for (int i = 0; i < kChannels; ++i) {
        delete m_plans[i];
        m_plans[i] = nullptr;
        delete m_plansEx[i];
        m_plansEx[i] = nullptr;
    }
    delete m_settingNormal;
    m_settingNormal = nullptr;
    delete m_diskState;
    m_diskState = nullptr;
    delete m_diskStateEx;
    m_diskStateEx = nullptr;
    delete m_recordDelay;
    m_recordDelay = nullptr;
}

// Null for a channel outside 0 to kChannels - 1 and for one with no record yet. The record stays
// owned by the page and LoadRecordPlans deletes it on a later reload, so callers must not keep the
// pointer.
const OrbSdk::DevConfigEx_RecordPlan* QVaultorCtrlEx::HeldPlanEx(int channel) const
{
    return channel >= 0 && channel < kChannels ? m_plansEx[channel] : nullptr;
}

// The older generation's counterpart of HeldPlanEx, with the same range check and the same limit
// on how long the pointer is good.
const OrbSdk::DevConfig_TimeRecordPlan* QVaultorCtrlEx::HeldPlan(int channel) const
{
    return channel >= 0 && channel < kChannels ? m_plans[channel] : nullptr;
}

// ---- The device and the poll

void QVaultorCtrlEx::RefreshLocalAddresses()
{
    m_localAddresses.clear();
    m_localAddresses.insert(QStringLiteral("127.0.0.1"));
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && address != QHostAddress(QHostAddress::AnyIPv4))
            m_localAddresses.insert(address.toString());
    }
}

bool QVaultorCtrlEx::IsLocalAddress(const QString& address) const
{
    return m_localAddresses.count(address) != 0;
}

// Takes the first known device whose address is one of this computer's and copies its details to
// m_info, m_deviceId and the title labels. When there is no match it returns false and leaves all
// of these as they were, so false has to be checked before they are used.
bool QVaultorCtrlEx::FindLocalVaultor()
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!devices)
        return false;
    std::vector<int64_t> ids;
    devices->GetAllDevices(ids);
    for (int64_t id : ids) {
        MeridLogic::LogicDeviceInfo device;
        // A device whose details can't be read is passed over in the same way as one at a foreign
        // address.
        if (devices->GetDeviceInfo(id, device) != 0 || !IsLocalAddress(QString::fromStdString(device.m_address)))
            continue;
        m_info->online = devices->IsDeviceOnline(id) ? 1 : 0;
        // Read from the library's thread in NotifyEvent to pick out this device's events, hence
        // the load() calls there.
        m_deviceId = device.m_id;
        m_info->id = device.m_id;
        CopyCut(m_info->name, sizeof(m_info->name), device.m_name);
        CopyCut(m_info->address, sizeof(m_info->address), device.m_address);
        m_info->port = device.m_port;
        CopyCut(m_info->userName, sizeof(m_info->userName), device.m_userName);
        CopyCut(m_info->password, sizeof(m_info->password), device.m_password);
        m_info->found = 1;
        QString name;
        AnsiToQString(m_info->name, name);
        m_ui->plblName->setText(name);
        // The loopback address is shown as the word for local; any other address is shown as it
        // is.
        m_ui->plblIP->setText(device.m_address == "127.0.0.1" ? tr("Local") : QString::fromStdString(device.m_address));
        m_ui->plblPort->setText(QString::number(device.m_port));
        return true;
    }
    return false;
}

void QVaultorCtrlEx::UpdateSwitchState()
{
    // Reached only while m_busy is clear, so the switch does not jump back in the middle of a
    // start or stop.
    m_ui->pbtnOn->setChecked(IsLocalVaultorRunning());
}

void QVaultorCtrlEx::ShowMainDlg(bool show)
{
    // Does nothing unless the page's parent is a VAULTORMainFrame, which lets the page stand in
    // some other parent.
    if (auto* frame = qobject_cast<VAULTORMainFrame*>(parentWidget()))
        frame->ShowMainDlg(show);
}

// Asks the NVR itself, through a small record, whether it answers. Returns 0 when it does; without
// the service it returns -1, which the caller treats like any other failure.
int QVaultorCtrlEx::QueryVaultorOnline(int64_t id)
{
    OrbSdk::IORBSDKNvrService* service = TalClientApp().m_pSdkNvrService;
    if (!service)
        return -1;
    OrbSdk::DevConfig_Online record(2, std::to_string(id).c_str(), true);
    return service->GetNvrConfig(&record);
}

// Greys out the tab buttons and hides the pages while the NVR can't be reached, so that nothing
// stale can be edited. The tab choice is kept for the return.
void QVaultorCtrlEx::SetTabsEnabled(bool on)
{
    m_ui->leftWnd->setEnabled(on);
    if (QAbstractButton* selected = m_ui->buttonGroup->checkedButton())
        selected->setEnabled(on);
    m_ui->stackedWidget->setVisible(on);
}

// One poll, as a chain of early exits: busy, another tab in front, not installed, not among the
// devices, not answering, restart awaited. Only a poll that passes them all may load the tabs. The
// order matters, since the online test uses the m_info and m_deviceId that FindLocalVaultor has
// just filled.
void QVaultorCtrlEx::timerEvent(QTimerEvent* event)
{
    // A modal box and the processEvents call in OnSaveRecordPlan both let timers fire. Without
    // this test a poll could replace records that are in use at that moment.
    if (m_busy)
        return;
    // The main window is two levels up, page to frame to window. It stays null for a frame shown
    // on its own, and the toolbar tests are then skipped.
    QSingleMainDlg* window = nullptr;
    if (QWidget* frame = parentWidget())
        window = qobject_cast<QSingleMainDlg*>(frame->parentWidget());
    TabItemInfo currentTab;
    if (window && (!window->GetToolBar() || window->GetToolBar()->GetCurrentTab(currentTab) != 0))
        return;
    if (!IsLocalVaultorInstalled() || event->timerId() != m_timerId)
        return;
    UpdateSwitchState();
    if (!FindLocalVaultor()) {
        ShowMainDlg(true);
        return;
    }
    ShowMainDlg(false);
    // The device manager's flag is tested first, so a device already known to be offline costs no
    // request.
    if (m_info->online == 0 || QueryVaultorOnline(m_deviceId) != 0) {
        SetTabsEnabled(false);
        // Set on each failed poll, so the first good answer after an outage loads the tabs afresh.
        m_reloadNeeded = true;
        // The NVR has been seen to go away, so the next answer comes from the restarted one and
        // the 5000 ms wait is over early. For example, if it goes offline 2 s after a reallocation
        // and answers at 4 s, the reload happens then.
        m_restartAwaited = false;
        m_ui->plblChannel->setText(QStringLiteral("--/--"));
        return;
    }
    // Answers between a reallocation and the restart it causes come from the program that is about to go:
    // loading then would report its going as failures and hold half-read records.
    if (m_restartAwaited && m_restartClock.elapsed() < kRestartAwaitMs)
        return;
    m_restartAwaited = false;
    // In a window the tabs load only while this module is its current tab; a frame shown on its own loads
    // at once.
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    // currentTab is filled only when there is a window; the test of window first keeps it from
    // being read otherwise.
    const bool current = !window || currentTab.moduleWidget == parentWidget();

    if (devices && devices->GetDeviceType(m_deviceId) == kSoftwareNvrType && current && m_reloadNeeded)
        Reload();
}

// Loads from the NVR in order of need. The version goes first because later steps branch on
// m_version, and the channel page goes before the record plan tab, which asks it for the bound
// channels.
void QVaultorCtrlEx::Reload()
{
    setCursor(Qt::WaitCursor);
    RefreshLocalAddresses();
    m_versionPage->LoadVersion(*m_info, &m_version);
    LoadRecordPlans(m_info->id);
    // Done whatever tab is in front, as the bound channels and m_remoteSetting serve other tabs
    // too; false keeps it from being loaded as the shown page.
    LoadChannelPage(false);
    if (m_currentTab == 0)
        LoadDiskPage();
    else if (m_currentTab == 2)
        LoadRecordPlanPage();
    else if (m_currentTab == 3)
        m_versionPage->LoadVersion(*m_info, &m_version);
    SetTabsEnabled(true);
    m_ui->plblState->setText(tr("Online"));
    // Cleared even if a loader failed. Failures have been reported by then, and leaving the flag
    // set would repeat the load and its notices every second.
    m_reloadNeeded = false;
    setCursor(Qt::ArrowCursor);
}

void QVaultorCtrlEx::OnGroupBtnClicked(int id)
{
    m_ui->stackedWidget->setCurrentIndex(id);
    // A click on the tab already in front reads nothing again. The version tab has no branch below
    // because Reload has already filled it.
    if (id == m_currentTab)
        return;
    setCursor(Qt::WaitCursor);
    m_currentTab = id;
    if (id == 0)
        LoadDiskPage();
    else if (id == 1)
        LoadChannelPage(true);
    else if (id == 2)
        LoadRecordPlanPage();
    setCursor(Qt::ArrowCursor);
}

// Shows bound channels against the smaller of kChannels and the count the NVR reports. With 3
// bound and a reported 16 that is within kChannels, the label reads "3/16"; with no record held
// the limit is kChannels.
void QVaultorCtrlEx::OnBindChannelChange(int iCount)
{
    uint32_t limit = kChannels;
    if (m_remoteSetting)
        limit = qMin<uint32_t>(kChannels, m_remoteSetting->nCount);
    m_ui->plblChannel->setText(QStringLiteral("%1/%2").arg(iCount).arg(limit));
}

// Turns a login result into the state label's text. The error code counts only while offline,
// codes 8 and 9 share one text, and an unknown code falls back to plain offline.
void QVaultorCtrlEx::OnUpdateDeviceOnlineStatus(int64_t /*iDevID*/, bool bOnline, int iErrorCode)
{
    QString text;
    if (bOnline) {
        text = tr("Online");
    } else {
        switch (iErrorCode) {
        case 1: text = tr("Password Error"); break;
        case 2: text = tr("User Does Not Exist"); break;
        case 3: text = tr("Offline(Timeout)"); break;
        case 4: text = tr("Reloggin Failed"); break;
        case 5: text = tr("Locked"); break;
        case 6: text = tr("Offline(Blacklist)"); break;
        case 7: text = tr("System Is Busy"); break;
        case 8:
        case 9: text = tr("Can Not Find the Network Host"); break;
        case 10: text = tr("Maxconnect"); break;
        default: text = tr("Offline"); break;
        }
    }
    m_ui->plblState->setText(text);
}

int QVaultorCtrlEx::ResponseEvent(const MeridLogic::LogicEvent* /*event*/)
{
    return 0;
}

// Always returns 0. It touches no widget: the signal it emits crosses to the page's thread, where
// OnUpdateDeviceOnlineStatus sets the label.
int QVaultorCtrlEx::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    // On the library's thread: read the event, hand it over queued.
    if (!event || event->m_eventId != MeridLogic::EventDeviceOnlineStateChanged)
        return 0;
    // The cast is valid only because the event id was checked above; the id is what tells the
    // event's real type.
    const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
    if (state->m_deviceId != m_deviceId.load())
        return 0;
    emit SignalUpdateDeviceOnlineStatus(state->m_deviceId, state->m_online, state->m_errorCode);
    return 0;
}

// The GUI-thread end of SignalAddNotification. Code on a worker emits the signal, while code
// already on the GUI thread calls Notify directly.
void QVaultorCtrlEx::OnAddNotification(QString strMsg)
{
    TalClientApp().AddNotification(tr("Prompt"), strMsg, 1);
}

void QVaultorCtrlEx::Notify(const QString& text)
{
    TalClientApp().AddNotification(tr("Prompt"), text, 1);
}

// ---- The On/Off switch

bool QVaultorCtrlEx::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the release, so a refused confirmation leaves the switch as it was.
    // Otherwise the event goes on and the switch handles the click itself.
    if (watched == m_ui->pbtnOn && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (!OnSwitchReleased())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Runs before the switch has toggled, so a checked switch means the NVR is to be stopped and an
// unchecked one that it is to be started. Returns false only when the user declines to stop it.
bool QVaultorCtrlEx::OnSwitchReleased()
{
    // Set before the box opens, since its event loop would otherwise let polls run behind it. A
    // refusal clears it here; after that the operation itself clears it as its last step.
    m_busy = true;
    if (m_ui->pbtnOn->isChecked()) {
        const int answer = LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to close Vaultor service?"),
                                                                kOkButton | kCancelButton);
        if (answer != kOkButton) {
            m_busy = false;
            return false;
        }
        RunWithWaitDialog(&QVaultorCtrlEx::OnOnBtnClicked);
    } else {
        RunWithWaitDialog(&QVaultorCtrlEx::StartVaultorTask);
    }
    return true;
}

// Calls the given member on a worker while the wait dialog keeps the GUI thread's event loop
// running. An operation passed here must not touch widgets directly and has to clear m_busy when
// it ends.
bool QVaultorCtrlEx::RunWithWaitDialog(void (QVaultorCtrlEx::*operation)())
{
    return LXGUI::LXSingleton<LXGUI::LXWaitDialogWatcher>::Instance()->RunInBackground(this, [this, operation] {
        (this->*operation)();
        return true;
    });
}

// Stops the NVR, on the worker thread. From kVersion3 on the NVR is asked to power off by a
// configuration record; an older one is stopped through its local program.
void QVaultorCtrlEx::OnOnBtnClicked()
{
    if (m_version >= kVersion3) {
        OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
        auto* record = new OrbSdk::DevConfigEx_VAULTORPowerOff(Login(), true);
        // Goes out as a signal because this is not the GUI thread.
        if (!config || config->SetDevConfigEx(record) != 0)
            emit SignalAddNotification(tr("Close Vaultor service failed!"));
        record->Release();
        DeleteVAULTORIcon();
    } else {
        StopLocalVaultor();
    }
    m_busy = false;
}

// Clears m_busy only after the start call has returned, so the poll does not set the switch from a
// half-done start.
void QVaultorCtrlEx::StartVaultorTask()
{
    StartLocalVaultor();
    m_busy = false;
}

// The icons an ended program leaves in the notification area go only when the pointer passes over them.
void QVaultorCtrlEx::DeleteVAULTORIcon()
{
    // Windows and the pointer belong to the GUI thread; the switch runs this on a worker while the GUI
    // thread waits in the wait box's event loop.
    if (QThread::currentThread() != thread()) {
        // Blocks the worker until the GUI thread has run this same method. The thread test above
        // is essential: a blocking queued call to the thread one is already on would deadlock.
        QMetaObject::invokeMethod(this, &QVaultorCtrlEx::DeleteVAULTORIcon, Qt::BlockingQueuedConnection);
        return;
    }
    QRect area;
    if (!Os::GetWindowRect(reinterpret_cast<QWidget*>(GetSysTrayWnd()), &area))
        return;
    // Kept so the pointer can be put back where the user had it once the sweep is over.
    const QPoint before = Os::GetCursorPos();
    // Visits each pixel inside a one-pixel border so that no icon is missed, whatever its size. An
    // area of 200 by 40 takes 198 * 38 = 7524 moves.
    for (int x = 1; x < area.width() - 1; ++x) {
        for (int y = 1; y < area.height() - 1; ++y) {
            Os::SetCursorPos(area.left() + x, area.top() + y);
            QThread::yieldCurrentThread();
        }
    }
    Os::SetCursorPos(before.x(), before.y());
}

quintptr QVaultorCtrlEx::GetSysTrayWnd()
{
    // The notification area is a child window of the taskbar, so the taskbar must be found first.
    // The result is passed as a number and cast back by DeleteVAULTORIcon.
    QWidget* taskbar = Os::FindWindowW(QStringLiteral("Shell_TrayWnd"), QString());
    return reinterpret_cast<quintptr>(Os::FindWindowExW(taskbar, QStringLiteral("TrayNotifyWnd")));
}

// ---- The configuration exchange

OrbSdk::DevLogin_Info QVaultorCtrlEx::Login() const
{
    OrbSdk::DevLogin_Info login;
    login.nDeviceID = m_deviceId.load();
    login.strAddress = m_info->address;
    login.nPort = m_info->port;
    login.strUser = m_info->userName;
    login.strPassword = m_info->password;
    return login;
}

std::string QVaultorCtrlEx::IdText() const
{
    return std::to_string(m_deviceId.load());
}

// Tells two kinds of "no" apart: queried stays false when the user list could not be read, and
// becomes true when it was read, whatever the answer. The right's name is turned into its id
// through the list's rights table, and the id is then sought among the user's own rights. Names
// are compared without regard to case.
bool QVaultorCtrlEx::HasUserRight(const QString& right, bool* queried)
{
    *queried = false;
    OrbSdk::IORBSDKNvrService* service = TalClientApp().m_pSdkNvrService;
    if (!service)
        return false;
    std::unique_ptr<OrbSdk::DevConfig_Users> users(new OrbSdk::DevConfig_Users(2, std::to_string(m_info->id).c_str(), true));
    if (service->GetNvrConfig(users.get()) != 0)
        return false;
    *queried = true;
    const QString me = QString::fromLocal8Bit(m_info->userName);
    // Starts zeroed, so a login name missing from the list leaves a user with no rights and the
    // answer is false.
    OrbSdk::DevConfig_User user = {};
    // The counts come from the NVR, so they are capped at the size of the arrays they index.
    const uint32_t userCount = qMin<uint32_t>(users->nUserCount, OrbSdk::DevConfig_Users::kMaxUsers);
    for (uint32_t i = 0; i < userCount; ++i) {
        if (QString::fromLocal8Bit(users->stuUsers[i].szName).compare(me, Qt::CaseInsensitive) == 0) {
            user = users->stuUsers[i];
            break;
        }
    }
    int32_t rightId = 0;
    const uint32_t rightCount = qMin<uint32_t>(users->nRightCount, OrbSdk::DevConfig_Users::kMaxRights);
    for (uint32_t i = 0; i < rightCount; ++i) {
        QString name;
        AnsiToQString(users->stuRights[i].szName, name);
        if (name.compare(right, Qt::CaseInsensitive) == 0) {
            rightId = users->stuRights[i].nRightId;
            break;
        }
    }
    // This count is signed, so it is bounded at both ends: -1 gives 0 and a figure that is too
    // large gives kMaxRights.
    const int held = qBound(0, user.nRightCount, int(OrbSdk::DevConfig_User::kMaxRights));
    for (int i = 0; i < held; ++i) {
        if (user.nRights[i] == rightId)
            return true;
    }
    return false;
}

void QVaultorCtrlEx::LoadDiskPage()
{
    if (!m_info || !m_info->found || m_info->online == 0)
        return;
    // The settings record is reused between loads: UnInit clears the previous contents before it
    // is read again. After this step it is never null, so the strategy below can be taken from it
    // even when the read fails.
    if (m_settingNormal)
        m_settingNormal->UnInit();
    else
        m_settingNormal = new OrbSdk::DevConfigEx_SettingNormal(Login(), true);
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    // Remembered because OnDiskStrategyChanged writes the whole record back and may do so only if
    // it holds the NVR's real values.
    m_settingNormalRead = config && config->GetDevConfigEx(m_settingNormal) == 0;
    LoadDiskState();
    m_diskPage->SetDiskInfo(m_version, m_info->id, m_settingNormal->byDiskStrategy, m_diskState, m_diskStateEx);
}

// Replaces the disk record of the NVR's generation. A failed read leaves that pointer null and
// gives a notice, and the disk page accepts null. The older generation also needs the login to
// hold the "MHardisk" right; without it the same notice appears and no disk request is sent.
void QVaultorCtrlEx::LoadDiskState()
{
    if (m_version < kVersion3) {
        delete m_diskState;
        m_diskState = nullptr;
        bool queried = false;
        const bool held = HasUserRight(QStringLiteral("MHardisk"), &queried);
        OrbSdk::IORBSDKNvrService* service = TalClientApp().m_pSdkNvrService;
        if (queried && held && service) {
            m_diskState = new OrbSdk::DevConfig_HardDiskState(2, std::to_string(m_info->id).c_str(), true);
            if (service->GetNvrConfig(m_diskState) != 0) {
                delete m_diskState;
                m_diskState = nullptr;
                Notify(tr("Query harddisk allocate info fail!"));
            }
        } else {
            Notify(tr("Query harddisk allocate info fail!"));
        }
        return;
    }
    delete m_diskStateEx;
    m_diskStateEx = new OrbSdk::DevConfigEx_VAULTORHardDiskState(Login(), true);
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    if (!config || config->GetDevConfigEx(m_diskStateEx) != 0) {
        delete m_diskStateEx;
        m_diskStateEx = nullptr;
        Notify(tr("Get Vaultor disk info failed!"));
    }
}

// Reads the remote channel settings again and hands them to the channel page. The show flag is
// true when the user opens the tab and false from Reload. After a failed read the page is given
// null, and OnSaveRecordPlan refuses to save while m_remoteSetting is null.
void QVaultorCtrlEx::LoadChannelPage(bool show)
{
    if (m_remoteSetting)
        m_remoteSetting->Release();
    m_remoteSetting = new OrbSdk::DevConfigEx_RemoteSetting(Login(), true);
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    if (!config || config->GetDevConfigEx(m_remoteSetting) != 0) {
        Notify(tr("Get Vaultor device config info failed!"));
        m_remoteSetting->Release();
        m_remoteSetting = nullptr;
    }
    m_channelPage->SetRemoteSetting(m_version, m_deviceId, m_remoteSetting, show);
}

// Replaces the held plan of every channel, then for the newer generation the record delay. The
// channel number is set before the request because it selects which plan is read.
void QVaultorCtrlEx::LoadRecordPlans(int64_t deviceId)
{
    OrbSdk::IORBSDKNvrService* service = TalClientApp().m_pSdkNvrService;
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    const std::string idText = std::to_string(deviceId);
    for (int i = 0; i < kChannels; ++i) {
        if (m_version < kVersion3) {
            delete m_plans[i];
            m_plans[i] = new OrbSdk::DevConfig_TimeRecordPlan(2, idText.c_str(), true);
            m_plans[i]->ClearSections();
            m_plans[i]->nChannel = i;
            // Empty days are filled in only after a successful read. A plan cleared locally looks
            // just as empty, and completing it would write an invented schedule over the NVR's
            // own.
            if (service && service->GetNvrConfig(m_plans[i]) == 0)
                CompleteEmptyDays(i);
        } else {
            delete m_plansEx[i];
            m_plansEx[i] = new OrbSdk::DevConfigEx_RecordPlan(Login(), true);
            m_plansEx[i]->nChannel = i;
            if (!config || config->GetDevConfigEx(m_plansEx[i]) != 0) {
                Notify(tr("Get VAULTOR record plan info failed!"));
                // Stops at the first failure, so an NVR that has gone away gives one notice and
                // not one per channel. The record delay is then not read either.
                return;
            }
        }
    }
    if (m_version < kVersion3)
        return;
    delete m_recordDelay;
    m_recordDelay = new OrbSdk::DevConfigEx_RecordDelay(Login(), true);
    if (!config || config->GetDevConfigEx(m_recordDelay) != 0)
        Notify(tr("Get VAULTOR record delay info failed!"));
}

// Gives a day that has no section at all one regular recording section from 00:00:00 to 24:00:00,
// then writes the plan back if any day was changed. A day counts as empty only when all its
// sections are zero bytes; one with a single section set stays as it is.
void QVaultorCtrlEx::CompleteEmptyDays(int channel)
{
    if (channel < 0 || channel >= kChannels || !m_plans[channel])
        return;
    OrbSdk::DevConfig_TimeRecordPlan* plan = m_plans[channel];
    static const OrbSdk::DevConfig_TimeSection kEmpty[OrbSdk::DevConfig_TimeRecordPlan::kSections] = {};
    bool completed = false;
    for (auto& day : plan->stuSections) {
        if (std::memcmp(day, kEmpty, sizeof(kEmpty)) != 0)
            continue;
        day[0] = OrbSdk::DevConfig_TimeSection{OrbSdk::RecordKind_Regular, 0, 0, 0, 24, 0, 0};
        completed = true;
    }
    OrbSdk::IORBSDKNvrService* service = TalClientApp().m_pSdkNvrService;
    if (completed && (!service || service->SetNvrConfig(plan) != 0))
        Notify(tr("Save channel %1 record plan failed!").arg(channel + 1));
}

// Turns the newer plan record into the older form, which the plan page works with. The newer
// record keeps its sections in one row of 7 days by 6, so day 2, section 3 is at 6 * 2 + 3 = 15.
// Each kind flag becomes its bit from kFlagBits: flags 1, 0, 1, 0, 0 give the regular and alarm
// bits together. A null on either side leaves the target untouched.
void QVaultorCtrlEx::ConvertPlanFromEx(OrbSdk::DevConfig_TimeRecordPlan* plan, const OrbSdk::DevConfigEx_RecordPlan* planEx)
{
    if (!plan || !planEx)
        return;
    for (int d = 0; d < 7; ++d) {
        for (int s = 0; s < 6; ++s) {
            const OrbSdk::DevConfigEx_TimeSection& from = planEx->stuSections[6 * d + s];
            uint32_t mask = 0;
            for (int k = 0; k < 5; ++k)
                mask |= from.byKinds[k] ? kFlagBits[k] : 0;
            plan->stuSections[d][s] = OrbSdk::DevConfig_TimeSection{mask, from.iBeginHour, from.iBeginMin, from.iBeginSec,
                                                                    from.iEndHour, from.iEndMin, from.iEndSec};
        }
    }
}

// The reverse of ConvertPlanFromEx. It sets each of the five kinds to 0 or 1 and overwrites the
// times, but leaves the record's other fields alone, so the channel number set at loading
// survives.
void QVaultorCtrlEx::ConvertPlanToEx(OrbSdk::DevConfigEx_RecordPlan* planEx, const OrbSdk::DevConfig_TimeRecordPlan* plan)
{
    if (!plan || !planEx)
        return;
    for (int d = 0; d < 7; ++d) {
        for (int s = 0; s < 6; ++s) {
            const OrbSdk::DevConfig_TimeSection& from = plan->stuSections[d][s];
            OrbSdk::DevConfigEx_TimeSection& to = planEx->Section(d, s);
            for (int k = 0; k < 5; ++k)
                to.byKinds[k] = (from.dwRecordMask & kFlagBits[k]) ? 1 : 0;
            to.iBeginHour = from.iBeginHour;
            to.iBeginMin = from.iBeginMin;
            to.iBeginSec = from.iBeginSec;
            to.iEndHour = from.iEndHour;
            to.iEndMin = from.iEndMin;
            to.iEndSec = from.iEndSec;
        }
    }
}

// Rebuilds the plan page from the channels now bound and the plans already held in memory. For the
// newer generation it also asks the NVR for each channel's recording control, because span and
// stream type are not in the plan record.
void QVaultorCtrlEx::LoadRecordPlanPage()
{
    if (!m_planPage || !m_channelPage)
        return;
    m_planPage->ClearChannels();
    QList<int> channels;
    QStringList names;
    m_channelPage->GetBoundChannels(channels, names);
    // With no bound channel there is nothing to plan, so the page is disabled and its cursor says
    // so.
    m_planPage->setEnabled(!channels.isEmpty());
    m_planPage->setCursor(channels.isEmpty() ? Qt::ForbiddenCursor : Qt::ArrowCursor);
    // value() gives an empty name if the list of names is shorter than the list of channels, where
    // at() would be out of range.
    for (int i = 0; i < channels.size(); ++i)
        m_planPage->AddChannel(channels.at(i), names.value(i));
    m_planPage->SetNvrVersion(m_version);
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    for (int j = 0; j < kChannels; ++j) {
        if (!m_channelPage->IsChannelBound(j))
            continue;
        if (m_version < kVersion3) {
            m_planPage->SetChannelPlan(j, m_plans[j]);
            continue;
        }
        // A temporary in the older form that lives for one pass of the loop. The held newer record
        // is not changed by showing it.
        OrbSdk::DevConfig_TimeRecordPlan plan(2, IdText().c_str(), true);
        plan.ClearSections();
        ConvertPlanFromEx(&plan, m_plansEx[j]);
        OrbSdk::DevConfigEx_RecordControl control(Login(), true);
        control.nChannel = j;
        if (!config || config->GetDevConfigEx(&control) != 0) {
            Notify(tr("Get Vaultor device config info failed!"));
            // Ends the loop at the first failure, so one notice is given; the delay and the
            // channel choice below are still set for what was loaded.
            break;
        }
        plan.nRecordSpan = control.nRecordSpan;
        plan.nStreamType = control.nAssistStream;
        plan.nCarried = 0;
        m_planPage->SetChannelPlan(j, &plan);
    }
    if (m_version >= kVersion3)
        m_planPage->SetRecordDelay(m_recordDelay);
    m_planPage->SelectFirstChannel();
}

void QVaultorCtrlEx::OnDiskStrategyChanged(int nIndex)
{
    if (!m_settingNormal)
        return;
    // The choice is kept in the held record even when it can't be written, since the write further
    // down depends on a good read and an online NVR.
    m_settingNormal->byDiskStrategy = uint8_t(nIndex & 0xff);
    // A record that was never read holds reset values; writing it would reset the NVR's other settings.
    if (!m_settingNormalRead)
        return;
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    if (m_info && m_info->online != 0 && config)
        config->SetDevConfigEx(m_settingNormal);
}

// Writes the plans of the bound channels one at a time, stopping at the first failure. Channels
// written before it stay written; there is no rollback. The success notice appears only when all
// channels, and for the newer generation the record delay too, have been accepted.
void QVaultorCtrlEx::OnSaveRecordPlan()
{
    if (!m_remoteSetting)
        return;
    if (!m_planPage) {
        Notify(tr("Save record info fail!"));
        return;
    }
    OrbSdk::IORBSDKNvrService* service = TalClientApp().m_pSdkNvrService;
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    // Needed because processEvents in the loop lets the timer fire, and a reload would delete the
    // plan records being saved. It is cleared on the one way out of the loop.
    m_busy = true;
    std::set<int> saved;
    setCursor(Qt::WaitCursor);
    bool completed = true;
    for (int i = 0; i < kChannels && completed; ++i) {
        if (!m_channelPage->IsChannelBound(i))
            continue;
        const QString failed = tr("Save channel %1 record plan failed!").arg(i + 1);
        if (m_version < kVersion3) {
            // A channel whose plan could not be read has nothing to save: that is this channel's failure.
            if (!m_plans[i] || !service) {
                Notify(failed);
                completed = false;
                break;
            }
            m_planPage->GetChannelPlan(i, m_plans[i]);
            if (service->SetNvrConfig(m_plans[i]) != 0) {
                Notify(failed);
                completed = false;
                break;
            }
        } else {
            if (!m_plansEx[i] || !config) {
                Notify(failed);
                completed = false;
                break;
            }
            // The page fills the older form, so a temporary takes its values and is converted into
            // the held record before the write.
            OrbSdk::DevConfig_TimeRecordPlan plan(2, IdText().c_str(), true);
            plan.ClearSections();
            m_planPage->GetChannelPlan(i, &plan);
            ConvertPlanToEx(m_plansEx[i], &plan);
            if (config->SetDevConfigEx(m_plansEx[i]) != 0) {
                Notify(failed);
                completed = false;
                break;
            }
            // The second write for the channel, carrying the span and stream choice that the plan
            // record lacks. The channel counts as saved only when both writes have succeeded.
            OrbSdk::DevConfigEx_RecordControl control(Login(), true);
            control.nChannel = i;
            control.nValue = 300;
            control.nRecordSpan = plan.nRecordSpan;
            control.nStreamType = plan.nStreamType;
            // Main and assist stream are set as opposites: stream type 0 gives main 2 and assist
            // 0, any other type gives main 0 and assist 2. LoadRecordPlanPage reads the choice
            // back from nAssistStream.
            control.nAssistStream = plan.nStreamType != 0 ? 2 : 0;
            control.nMainStream = plan.nStreamType != 0 ? 0 : 2;
            if (config->SetDevConfigEx(&control) != 0) {
                Notify(failed);
                completed = false;
                break;
            }
            saved.insert(i);
        }
        // Lets the window repaint between channels, as the writes run on the GUI thread.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    m_busy = false;
    if (completed) {
        if (m_recordDelay && m_version >= kVersion3) {
            // The set limits the delays taken from the page to channels whose writes succeeded in
            // this run.
            m_planPage->GetRecordDelay(saved, m_recordDelay);
            if (!config || config->SetDevConfigEx(m_recordDelay) != 0) {
                Notify(tr("Save channel record delay failed!"));
                setCursor(Qt::ArrowCursor);
                return;
            }
        }
        Notify(tr("Save record info success!"));
    }
    setCursor(Qt::ArrowCursor);
}

// Empties a disk by stopping the NVR, deleting its media folder and starting it again. Nothing is
// deleted unless the disk number is in the held record, the configured folder is an absolute path
// and the program has been seen to end.
void QVaultorCtrlEx::OnReleaseDisk(uint8_t disknum)
{
    // Only a disk the NVR reported, and only its media folder: the folder comes from the NVR's own
    // configuration, never from a drive letter.
    bool reported = false;
    if (m_diskState) {
        const uint32_t count = qMin<uint32_t>(m_diskState->nCount, OrbSdk::DevConfig_HardDiskState::kMaxDisks);
        for (uint32_t i = 0; i < count && !reported; ++i)
            reported = m_diskState->stuDisks[i].byDiskNum == disknum;
    }
    if (!reported)
        return;
    const QString folder = Koina::LocalNvrDiskFolder(disknum);
    // A relative path would be resolved against the current directory of this program, so the
    // deletion could land somewhere unrelated.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return;
    if (!StopLocalVaultor())
        return;
    // The media folder goes only once the program has closed its record files; a program slower to end
    // than a fixed pause would also refuse the start that follows and leave the NVR down.
    constexpr int kEndTimeoutMs = 10000;
    if (!WaitLocalVaultorEnded(kEndTimeoutMs)) {
        emit SignalAddNotification(tr("Release disk failed!"));
        return;
    }
    RemoveRecursively(QFileInfo(folder + QStringLiteral("/media")));
    StartLocalVaultor();
    // The tabs show the restarted NVR as soon as it answers again.
    m_reloadNeeded = true;
}

// Deletes depth first, because rmdir removes only an empty directory. It stops at the first entry
// that can't be deleted, leaving the rest, and returns false. An entry that does not exist counts
// as success.
bool QVaultorCtrlEx::RemoveRecursively(const QFileInfo& entry)
{
    // A link to a directory is not entered; it is removed below as a link, so what it points to
    // outside the media folder is kept.
    if (entry.isDir() && !entry.isSymLink()) {
        QDir dir(entry.absoluteFilePath());
        // Hidden and system entries are listed too, since one left behind would make rmdir fail.
        // NoDotAndDotDot keeps the recursion from going into the directory itself or up to its
        // parent.
        const QFileInfoList entries =
            dir.entryInfoList(QDir::AllDirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& child : entries) {
            if (!RemoveRecursively(child))
                return false;
        }
        return entry.dir().rmdir(entry.fileName());
    }
    // exists() follows a link and is false for a broken one, hence the separate test that lets
    // such a link be removed.
    if (entry.exists() || entry.isSymLink())
        return entry.dir().remove(entry.fileName());
    return true;
}

// Sends a disk record of its own holding only the one disk and its new size, so the m_diskStateEx
// in memory keeps the old figures until the reload.
void QVaultorCtrlEx::OnReallocDisk(uint8_t disknum, uint32_t uiNewSpaceSize)
{
    auto* record = new OrbSdk::DevConfigEx_VAULTORHardDiskState(Login(), true);
    record->nCount = 1;
    record->stuDisks[0].byDiskNum = disknum;
    record->stuDisks[0].dwAllocated = uiNewSpaceSize;
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    if (!config || config->SetDevConfigEx(record) != 0)
        Notify(tr("Allocate disk fail!"));
    else {
        Notify(tr("Allocate harddisk successful!") + QLatin1Char('\n') + tr("The Vaultor is rebooting, please wait for a moment..."));
        // Started only when the request was accepted, since only then does the NVR restart. Polls
        // at about 1 to 4 s are ignored while it still answers; the first one from 5 s on may load
        // the tabs even if no outage was seen.
        m_restartAwaited = true;
        m_restartClock.start();
    }
    delete record;
    // The disk page waits with its controls disabled: the next poll loads it again, once the restarted NVR
    // answers (or at once when the NVR refused the request and stays up).
    m_reloadNeeded = true;
}
