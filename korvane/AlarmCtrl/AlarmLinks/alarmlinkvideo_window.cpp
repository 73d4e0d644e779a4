/*
 * Builds the alarm pop-up's form, wires it to the alarm hub and handles what the operator does in
 * it. The constructor lays out the widgets and connects them while no hub is set; Init then
 * attaches the hub and schemes, and UnInit detaches them. Link table and video area mirror each
 * other's selection, with one direction disconnected while the other acts. Switches and window
 * buttons emit signals to the playing slots, and the check boxes go through the hub's status
 * manager. Confirmations go to the database manager and come back by signal, while hiding the
 * window ends playback unless the screen lock or minimising hid it.
 */
#include "AlarmCtrl/AlarmLinks/alarmlinkvideo.h"

#include <cstring>

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkalarmout.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/popuppolicy.h"
#include "View/Common/qnofocusitemdelegate.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/ardentclientinit.h"
#include "qtalclientapp.h"

namespace {

// Tick lengths of the two timers: OnAlarmEventInTimer runs up to 50 times a second,
// OnPlayVideoTimer up to 5 times.
constexpr int kAlarmTickMs = 20;
constexpr int kPlayTickMs = 200;
constexpr int kAlarmHostType = 15;
// Handle state written by OnConfirmBtn; OnConfirm ignores records that carry another state.
constexpr int kHandled = 2;
constexpr int kBtnClose = 6;
constexpr int kBtnTalk = 29;
// Extra data on the name item in column 1, next to the channel id under Qt::UserRole. This one
// turns true when a row's switch goes off, the next one copies the link's bOpen.
constexpr int kClosedByOperatorRole = Qt::UserRole + 1;
constexpr int kAutoOpenRole = Qt::UserRole + 2;

// Column 2 holds a wrapper widget from SwitchCell, not the switch itself, so the switch is
// searched among the wrapper's children. Null for a row that has no cell widget yet.
LXGUI::LXSwitchButton* RowSwitch(QTableWidget* table, int row)
{
    QWidget* cell = table->cellWidget(row, 2);
    return cell ? cell->findChild<LXGUI::LXSwitchButton*>() : nullptr;
}

QTableWidget* MakeTable(QWidget* parent, const char* name, const QStringList& headers, int sectionWidth)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->setFixedHeight(150);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setDefaultSectionSize(sectionWidth);
    table->verticalHeader()->setVisible(false);
    // A view does not take ownership of its delegate, so the table is made its parent to have it
    // deleted along with the table.
    table->setItemDelegate(new QNoFocusItemDelegate(table));
    // The column count must be set before the labels, since labels beyond the existing columns are
    // dropped.
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
    return table;
}

// Wraps a switch so that it sits centred in its table cell. The cell is returned without a parent,
// and the caller must hand it to a table, which then owns it; the switch goes out through the
// pointer and lives as long as the cell.
QWidget* SwitchCell(LXGUI::LXSwitchButton** out)
{
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 7, 0, 0);
    layout->addStretch();
    auto* button = new LXGUI::LXSwitchButton(cell);
    button->setFixedWidth(36);
    layout->addWidget(button);
    layout->addStretch();
    *out = button;
    return cell;
}

} // namespace

// Safe order matters here: SetupUi creates the widgets that InitUI configures and connects, so the
// two cannot be swapped. No alarm source is attached until Init.
AlarmLinkVideo::AlarmLinkVideo(QWidget* parent)
    : QFrame(parent, Qt::FramelessWindowHint | Qt::Window)
    , m_incoming(this, [this](const std::vector<AlarmEvent_t>& batch) { TakeAlarms(batch); })
{
    // Both types travel by value through slots, and a queued connection can copy its arguments
    // only when their types are registered.
    qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
    qRegisterMetaType<AlarmEventHandleInfo_t>("AlarmEventHandleInfo_t");
    // Closing just hides the window, so the same object can be shown for the next alarm; the
    // clean-up on closing is therefore done in hideEvent, not in the destructor.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // An alarm shows the pop-up at once, over a dialog that is open, without the operator's keyboard.
    m_popup = new PopupPolicy(this);
    // Without the component or a logged-in user the name stays empty, and confirmations are then
    // stored with an empty user. The length is bounded by the buffer, because a name that fills it
    // has no terminating zero.
    if (Nexa::IClientInitComponent* clientInit = TalClientApp().m_pClientInitComponent) {
        Nexa::LoginUserInfo user;
        if (clientInit->GetLoginUser(&user) == 0)
            m_loginUserName = QString::fromUtf8(user.szUserName, int(strnlen(user.szUserName, sizeof(user.szUserName))));
    }
    m_lastRefreshTime = Now();
    SetupUi();
    InitUI();
}

AlarmLinkVideo::~AlarmLinkVideo()
{
    // Runs while the child widgets still exist: Qt deletes them in the base class destructor,
    // after this body. It also covers an owner that never called UnInit; after an earlier call the
    // hub part is skipped, as m_hub is already null.
    UnInit();
    m_video->DetachComponent();
    m_alarmTimer->stop();
    m_playTimer->stop();
}

// Creates widgets and layouts only, without signals or data. The object names are what style sheet
// selectors and findChild match, so renaming one can silently cut it off from its styling.
void AlarmLinkVideo::SetupUi()
{
    setObjectName(QStringLiteral("AlarmLinkVideo"));
    resize(1111, 799);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);

    m_wndHeader = new QWidget(this);
    m_wndHeader->setObjectName(QStringLiteral("wndHeader"));
    m_wndHeader->setFixedHeight(30);
    auto* header = new QHBoxLayout(m_wndHeader);
    header->setSpacing(10);
    header->setContentsMargins(18, 0, 18, 0);
    header->addSpacerItem(new QSpacerItem(13, 13, QSizePolicy::Fixed, QSizePolicy::Fixed));
    // This spacer and its twin after the title expand equally, which keeps the title near the
    // middle at any window width.
    header->addSpacerItem(new QSpacerItem(436, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* title = new QLabel(tr("Alarm Link Video"), m_wndHeader);
    title->setObjectName(QStringLiteral("label_9"));
    header->addWidget(title);
    header->addSpacerItem(new QSpacerItem(436, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnFullScreen = new QPushButton(m_wndHeader);
    m_btnFullScreen->setObjectName(QStringLiteral("btnFullScreen"));
    m_btnFullScreen->setMinimumSize(14, 14);
    m_btnFullScreen->setMaximumSize(20, 20);
    // The checked state is the record of whether full screen is wanted: OnFullScreen and
    // OnShortCut read it rather than asking the window.
    m_btnFullScreen->setCheckable(true);
    m_btnFullScreen->setFocusPolicy(Qt::NoFocus);
    header->addWidget(m_btnFullScreen);
    m_btnClose = new QPushButton(m_wndHeader);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setMinimumSize(15, 15);
    m_btnClose->setMaximumSize(20, 20);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    header->addWidget(m_btnClose);
    outer->addWidget(m_wndHeader);

    auto* separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("wndSep"));
    separator->setFixedHeight(2);
    outer->addWidget(separator);

    auto* info = new QHBoxLayout;
    info->setObjectName(QStringLiteral("horizontalLayout_3"));
    info->setSpacing(10);
    info->setContentsMargins(10, 10, 10, 10);
    auto* source = new QHBoxLayout;
    source->setSpacing(20);
    m_lblName = new QLabel(tr("Dev/Chnl"), this);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblType = new QLabel(tr("Alarm Type"), this);
    m_lblType->setObjectName(QStringLiteral("lblType"));
    source->addWidget(m_lblName);
    source->addWidget(m_lblType);
    info->addLayout(source);
    info->addStretch(1);
    auto* times = new QHBoxLayout;
    times->setSpacing(10);
    auto* timeLabel = new QLabel(tr("OccurTime:"), this);
    timeLabel->setObjectName(QStringLiteral("label"));
    m_lblTime = new QLabel(this);
    m_lblTime->setObjectName(QStringLiteral("lblTime"));
    auto* countLabel = new QLabel(tr("OccurTimes:"), this);
    countLabel->setObjectName(QStringLiteral("label_5"));
    m_lblTimes = new QLabel(QStringLiteral("0"), this);
    m_lblTimes->setObjectName(QStringLiteral("lblTimes"));
    times->addWidget(timeLabel);
    times->addWidget(m_lblTime);
    times->addSpacerItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    times->addWidget(countLabel);
    times->addWidget(m_lblTimes);
    info->addLayout(times);
    // Spare width is split 1 to 2 between the gap before the times and this one: of 300 spare
    // pixels, 100 go before and 200 after.
    info->addStretch(2);
    m_chkStopRefresh = new LXGUI::LXCheckBox(this);
    m_chkStopRefresh->setObjectName(QStringLiteral("chkStopRefresh"));
    m_chkStopRefresh->setText(tr("Stop Refresh"));
    m_chkStopRefresh->setFocusPolicy(Qt::NoFocus);
    m_chkStopPopup = new LXGUI::LXCheckBox(this);
    m_chkStopPopup->setObjectName(QStringLiteral("chkStopPopup"));
    m_chkStopPopup->setText(tr("Stop Popup"));
    m_chkStopPopup->setFocusPolicy(Qt::NoFocus);
    info->addWidget(m_chkStopRefresh);
    info->addWidget(m_chkStopPopup);
    outer->addLayout(info);

    m_video = new QRealPlayCtrl(this);
    // The window bookkeeping works on this area, so it gets the pointer as soon as the area
    // exists.
    m_windows.SetVideoArea(m_video);
    m_video->setObjectName(QStringLiteral("wndPlayVideo"));
    m_video->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_video->setMinimumSize(900, 400);
    outer->addWidget(m_video);

    auto* tables = new QHBoxLayout;
    tables->setObjectName(QStringLiteral("horizontalLayout_4"));
    tables->setSpacing(0);
    auto* linkColumn = new QVBoxLayout;
    linkColumn->setSpacing(0);
    auto* linkTitle = new QLabel(tr("Link Video"), this);
    linkTitle->setObjectName(QStringLiteral("label_7"));
    linkTitle->setFixedHeight(30);
    linkTitle->setStyleSheet(QStringLiteral("padding-left: 10px;"));
    m_tableLinkVideo = MakeTable(this, "tableLinkVideo",
                                 {tr("WindowID"), tr("Device Name"), tr("Video Status")}, 170);
    // Columns 0 and 1 override the default width of 170; the last column, with the switches,
    // stretches over what remains.
    m_tableLinkVideo->setColumnWidth(0, 100);
    m_tableLinkVideo->setColumnWidth(1, 240);
    linkColumn->addWidget(linkTitle);
    linkColumn->addWidget(m_tableLinkVideo);
    tables->addLayout(linkColumn);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("frame"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    tables->addWidget(line);
    auto* outColumn = new QVBoxLayout;
    outColumn->setSpacing(0);
    auto* outTitle = new QLabel(tr("Alarm Out"), this);
    outTitle->setObjectName(QStringLiteral("label_8"));
    outTitle->setFixedHeight(30);
    outTitle->setStyleSheet(QStringLiteral("padding-left: 10px;"));
    m_tableAlarmOut = MakeTable(this, "tableAlarmOut", {tr("Alarm Out Name"), tr("Alarm Out Status")}, 250);
    outColumn->addWidget(outTitle);
    outColumn->addWidget(m_tableAlarmOut);
    tables->addLayout(outColumn);
    outer->addLayout(tables);

    auto* confirmRow = new QWidget(this);
    confirmRow->setObjectName(QStringLiteral("widget"));
    confirmRow->setMinimumHeight(50);
    auto* confirm = new QHBoxLayout(confirmRow);
    confirm->setObjectName(QStringLiteral("horizontalLayout_6"));
    m_edtConfirm = new LXGUI::LXLineEdit(confirmRow);
    m_edtConfirm->setObjectName(QStringLiteral("edtConfirm"));
    m_btnConfirm = new LXGUI::LXPushButton(confirmRow);
    m_btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    m_btnConfirm->setText(tr("Confirm"));
    // Checked stands for a confirmed alarm. A click flips the state before OnConfirmBtn runs, and
    // that slot relies on this.
    m_btnConfirm->setCheckable(true);
    confirm->addWidget(m_edtConfirm);
    confirm->addWidget(m_btnConfirm);
    outer->addWidget(confirmRow);
}

void AlarmLinkVideo::InitUI()
{
    // The path is relative, so it is resolved against the working directory. If the file cannot be
    // opened, the window works on with default styling.
    QFile css(QStringLiteral("Skin/theme1/AlarmCtrl/AlarmLinkVideo.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    QTalClientApp& app = TalClientApp();
    m_video->SetSdkEntity(app.m_pSdkEntity);
    m_video->SetRealStreamComponent(app.m_pRealStreamComponent);
    m_video->SetRenderComponent(app.m_pRenderComponent);
    m_video->SetTalkStreamComponent(app.m_pTalkStreamComponent);
    m_video->SetPlaybackComponent(app.m_pPlaybackComponent);
    m_video->SetQueryComponent(app.m_pQueryComponent);
    m_video->SetIvsDrawComponent(app.m_pIvsDrawComponent);

    // Windows stay where the scheme puts them: no exchange and no dragging; only talk and close on hover.
    m_video->SetWndOrderChangeEnable(false);
    m_video->GetRealPlayFunction()->LoadSplitInfo();
    m_video->SetWndToolBarEnable(false);
    const int buttons[] = {kBtnTalk, kBtnClose};
    m_video->GetVideoPlayDlg()->SetWndBtns(buttons, 2);
    m_video->SetAllWndDragEnable(false);

    // Mouse events of an item view arrive at its viewport, not at the table, hence the filter
    // there. Without tracking, moves would be reported only while a button is held down.
    m_tableLinkVideo->viewport()->installEventFilter(this);
    m_tableLinkVideo->viewport()->setMouseTracking(true);

    m_alarmTimer = new QTimer(this);
    m_alarmTimer->setInterval(kAlarmTickMs);
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(kPlayTickMs);
    m_escShortcut = new QShortcut(QKeySequence(QStringLiteral("ESC")), this);
    // Escape acts only while this window is the active one, so other top-level windows keep their
    // own use of the key.
    m_escShortcut->setContext(Qt::WindowShortcut);

    connect(m_escShortcut, &QShortcut::activated, this, &AlarmLinkVideo::OnShortCut);
    connect(m_btnFullScreen, &QPushButton::clicked, this, &AlarmLinkVideo::OnFullScreen);
    connect(m_alarmTimer, &QTimer::timeout, this, &AlarmLinkVideo::OnAlarmEventInTimer);
    connect(m_playTimer, &QTimer::timeout, this, &AlarmLinkVideo::OnPlayVideoTimer);
    // Closing is nothing more than hiding here; hideEvent then stops the videos and the linked
    // outputs.
    connect(m_btnClose, &QPushButton::clicked, this, &QWidget::close);
    // The clicked signal is used because setChecked does not emit it. OnStopRefresh and
    // OnStopPopup can thus update the boxes from the status manager without sending the value back
    // to it.
    connect(m_chkStopRefresh, &QCheckBox::clicked, this, &AlarmLinkVideo::OnStopRefreshChkClicked);
    connect(m_chkStopPopup, &QCheckBox::clicked, this, &AlarmLinkVideo::OnStopPopupChkClicked);
    ConnectFocusChange(true);
    ConnectTableSelection(true);
    // With the default connection type these slots run at once when the signal is emitted on the
    // window's thread, and are queued to that thread otherwise.
    connect(this, &AlarmLinkVideo::SignalOpenVideo, this, &AlarmLinkVideo::OnRequestOpenVideo);
    connect(this, &AlarmLinkVideo::SignalPlayEnd, this, &AlarmLinkVideo::OnRequestPlayEnd);
    connect(m_btnConfirm, &QPushButton::clicked, this, &AlarmLinkVideo::OnConfirmBtn);
    // The timers run from construction on, so their slots can be called before Init has set the
    // hub and the schemes.
    m_alarmTimer->start();
    m_playTimer->start();

    // Needs the output table from SetupUi; the hub and the schemes reach it later, in Init. From
    // here on it is driven by the two signals connected below.
    m_alarmOut = new AlarmLinkAlarmOut(m_tableAlarmOut);
    connect(this, &AlarmLinkVideo::SignalRefresh, m_alarmOut, &AlarmLinkAlarmOut::OnRefresh);
    connect(this, &AlarmLinkVideo::SignalCloseAlarmOut, m_alarmOut, &AlarmLinkAlarmOut::OnCloseAll);
}

// Switches the path from table to video area on and off. It is cut while code changes the table's
// selection, so that such a change is not taken for the operator's. Repeated calls with true do
// not add a second connection.
void AlarmLinkVideo::ConnectTableSelection(bool on)
{
    if (on)
        connect(m_tableLinkVideo, &QTableWidget::itemSelectionChanged, this, &AlarmLinkVideo::OnTableSelectionChanged,
                Qt::UniqueConnection);
    else
        disconnect(m_tableLinkVideo, &QTableWidget::itemSelectionChanged, this,
                   &AlarmLinkVideo::OnTableSelectionChanged);
}

// The counterpart for the path from video area to table, cut while a table selection moves the
// focus. Together the two switches keep a selection from bouncing between both sides.
void AlarmLinkVideo::ConnectFocusChange(bool on)
{
    QVideoPlayDlg* area = m_video->GetVideoPlayDlg();
    if (on)
        connect(area, qOverload<int, int>(&QVideoPlayDlg::sgnScreenFoucsChanged), this,
                &AlarmLinkVideo::OnPlayWndFocusChanged, Qt::UniqueConnection);
    else
        disconnect(area, qOverload<int, int>(&QVideoPlayDlg::sgnScreenFoucsChanged), this,
                   &AlarmLinkVideo::OnPlayWndFocusChanged);
}

int AlarmLinkVideo::Init(const QSharedPointer<AlarmEventManager>& hub,
                         const QSharedPointer<IAlarmSchemeManager>& schemes)
{
    // Checked before anything is stored or registered, so a refused call leaves the window as it
    // was.
    if (!hub || !schemes)
        return -1;
    m_hub = hub;
    m_schemes = schemes;
    hub->AddListener(this);
    m_video->SetPlayCtrlListener(this);
    if (AlarmEventStatusManager* status = hub->GetStatusManager()) {
        // The box's own state is pushed first, so a choice made before the hub was attached is
        // kept, then read back so the box shows what the manager holds. The signal is connected
        // afterwards, so these steps do not call OnStopRefresh.
        status->SetStatus(m_chkStopRefresh->isChecked());
        m_chkStopRefresh->setChecked(status->GetStatus());
        connect(status, &AlarmEventStatusManager::SignalVideoStatusChanged, this, &AlarmLinkVideo::OnStopRefresh,
                Qt::UniqueConnection);
        // Here the manager's value wins: a tick set before Init is overwritten, not pushed.
        m_chkStopPopup->setChecked(status->GetPopupStatus());
        connect(status, &AlarmEventStatusManager::SignalLinkVideoDisabled, this, &AlarmLinkVideo::OnStopPopup,
                Qt::UniqueConnection);
    }
    m_alarmOut->Init(hub, schemes);
    if (AlarmEventDBManager* db = hub->GetDBManager())
        connect(db, &AlarmEventDBManager::SignalConfirmedEvent, this, &AlarmLinkVideo::OnConfirm,
                Qt::UniqueConnection);
    // Its first showing would match the style sheets of every part of the window and lay it out while
    // alarms are coming in; that is done ahead, once, in a later turn of the event loop, the window
    // staying hidden.
    QTimer::singleShot(0, this, [this] {
        // The window is the timer's context object, so this is dropped if the window is deleted
        // before the event loop gets to it.
        ensurePolished();
        if (QLayout* form = layout())
            form->activate();
    });
    return 0;
}

int AlarmLinkVideo::UnInit()
{
    if (m_hub) {
        m_hub->RemoveListener(this);
        // Removes every connection from the status manager to this window at once, both the
        // refresh and the pop-up one.
        if (AlarmEventStatusManager* status = m_hub->GetStatusManager())
            disconnect(status, nullptr, this, nullptr);
        if (AlarmEventDBManager* db = m_hub->GetDBManager())
            disconnect(db, &AlarmEventDBManager::SignalConfirmedEvent, this, &AlarmLinkVideo::OnConfirm);
    }
    // Released only after listener and connections are removed, since the managers are reached
    // through the hub.
    m_hub.reset();
    m_schemes.reset();
    // Taken off the listener list before the videos close, so that closing them does not call back
    // into this window.
    m_video->RemovePlayCtrlListener(this);
    m_video->CloseAllVideo();
    return 0;
}

bool AlarmLinkVideo::ShowAlarmInfo()
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!devices)
        return false;
    // The source is four fields joined by '$': device id, kind, a field not read here, and channel
    // number. For "7$3$0$12" that is device 7, kind 3, channel 12. Any other number of fields is
    // refused.
    const QStringList fields = m_pendingEvent.key.strEventSource.split(QLatin1Char('$'));
    if (fields.size() != 4)
        return false;
    // The device obtained here has to be given back with Release on each way out below.
    MeridLogic::IDevice* device = devices->GetDevice(fields.at(0).toLongLong());
    if (!device)
        return false;
    const QString deviceName = QString::fromStdString(device->GetName());
    const int kind = fields.at(1).toInt();
    const qint64 number = fields.at(3).toLongLong();
    const int deviceType = device->GetType();
    const int alarmType = m_pendingEvent.key.AlarmType;

    QString channelPart;
    // For an alarm host, the alarm types listed here are those raised by one of its inputs, so the
    // channel must be named too.
    const bool hostInput = deviceType == kAlarmHostType &&
                           (alarmType == 48 || alarmType == 2 || alarmType == 50 || alarmType == 51);
    // In these cases the alarm belongs to a channel, and one that cannot be found fails the whole
    // call. Channel 12 of a device of type 5 with kind 3 takes this way; kind 3 on an alarm host
    // does not, unless the alarm type calls for it.
    if ((kind == 3 && deviceType != kAlarmHostType) || (deviceType != 1 && IsChannelAlarmType(alarmType)) ||
        hostInput) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(number, channel) != 0) {
            device->Release();
            return false;
        }
        channelPart = QString::fromStdString(channel.m_name);
    } else if (deviceType == 1) {
        MeridLogic::ChannelRecord channel;
        // A missing channel is tolerated here, unlike above: the label then shows the device name
        // alone.
        if (number > 0 && devices->GetChannel(number, channel) == 0)
            channelPart = QString::fromStdString(channel.m_name);
        // A camera's own channel is named by its first video channel.
        if (!channelPart.isEmpty()) {
            if (MeridLogic::IChannel* first = device->GetChannel(MeridLogic::ChannelVideo, 0)) {
                channelPart = QString::fromStdString(first->GetName());
                first->Release();
            }
        }
    }
    device->Release();

    // The labels are first touched here, after the last failing exit, so a false result leaves the
    // previous alarm's text complete.
    m_lblTime->setText(m_pendingEvent.dtAlarmTime.toString(QStringLiteral("yyyy-MM-dd  hh:mm:ss")));
    m_lblTimes->setText(QString::number(m_occurCounts.value(m_pendingEvent.key, 0)));
    m_lblType->setText(FormatAlarmType(alarmType, m_pendingEvent.szExtraText));
    m_lblName->setText(channelPart.isEmpty() ? deviceName : deviceName + QStringLiteral(" / ") + channelPart);
    return true;
}

// Appends the detail carried in the extra text to the type's name. For types 302 and 303,
// "vehicle" gives the base name followed by "/" and the translated "Vehicle". A null, empty or
// unknown text gives the plain base name.
QString AlarmLinkVideo::FormatAlarmType(int alarmType, const char* extraText)
{
    const QString base = GetAlarmTypeText(alarmType, false);
    // Reading stops at the first zero byte or after 256 bytes, whichever comes first, so an
    // unterminated text is not read on without end.
    const QString extra = extraText ? QString::fromUtf8(extraText, int(strnlen(extraText, 256))) : QString();
    // Pairs key and word by position, so both lists must have the same length and order; a key
    // added to one list alone would give a wrong word or an index out of range.
    auto word = [&](const QStringList& keys, const QStringList& words) {
        const int index = keys.indexOf(extra);
        return index < 0 ? QString() : words.at(index);
    };
    QString found;
    if (alarmType == 302 || alarmType == 303)
        found = word({QStringLiteral("human"), QStringLiteral("vehicle"), QStringLiteral("nonmotor"),
                      QStringLiteral("motor")},
                     {tr("Human"), tr("Vehicle"), tr("Non-motor Vehicle"), tr("Motor Vehicle")});
    else if (alarmType == 856)
        found = word({QStringLiteral("crowd_exceed"), QStringLiteral("crowd_density"),
                      QStringLiteral("crowd_density_exceed")},
                     {tr("crowd_area"), tr("crowd_overall"), tr("area and overall")});
    else if (alarmType == 316)
        found = word({QStringLiteral("number_enter"), QStringLiteral("number_exit"), QStringLiteral("number_inside")},
                     {tr("Enter"), tr("Exit"), tr("number_inside")});
    if (!found.isEmpty())
        return base + QStringLiteral("/") + found;
    // The count follows the '$': "NumDetection$5" splits into two parts and adds "(5", the
    // translated "person" and ")". Without exactly two parts the base name is returned.
    if (alarmType == 826 && extra.startsWith(QStringLiteral("NumDetection"))) {
        const QStringList parts = extra.split(QLatin1Char('$'));
        if (parts.size() == 2)
            return base + QStringLiteral("(") + parts.at(1) + tr("person") + QStringLiteral(")");
    }
    return base;
}

// Rebuilds the table from the current links, one row per link. Row and window number are
// independent: links on windows 0 and 3 fill rows 0 and 1, which show "1" and "4". Code that needs
// the window must read it from the row's text or the switch's WinId.
void AlarmLinkVideo::FillLinkVideoTable()
{
    // Rebuilding the rows can change the selection, which would otherwise move the selected video
    // window.
    ConnectTableSelection(false);
    // Undoes the lock that SetConfirmState or an earlier confirmation put on the two inputs.
    m_edtConfirm->setEnabled(true);
    m_btnConfirm->setEnabled(true);
    m_tableLinkVideo->clearContents();
    m_tableLinkVideo->setRowCount(m_windows.Links().size());
    int row = 0;
    for (auto it = m_windows.Links().constBegin(); it != m_windows.Links().constEnd(); ++it, ++row) {
        const int wnd = it.key();
        const LinkVideoChannel_t& link = it.value();
        auto* number = new QTableWidgetItem(QString::number(wnd + 1));
        number->setTextAlignment(Qt::AlignCenter);
        m_tableLinkVideo->setItem(row, 0, number);
        // Starts as not available, so the switch stays disabled unless the name lookup reports
        // state 0.
        int state = -1;
        auto* name = new QTableWidgetItem(
            GetAlarmSourceName(link.strLinkDevID, 1, link.StreamType, QStringLiteral(": "), &state));
        name->setTextAlignment(Qt::AlignCenter);
        name->setData(Qt::UserRole, link.strLinkDevID);
        name->setData(kClosedByOperatorRole, false);
        name->setData(kAutoOpenRole, link.bOpen);
        m_tableLinkVideo->setItem(row, 1, name);
        LXGUI::LXSwitchButton* button = nullptr;
        QWidget* cell = SwitchCell(&button);
        // The switch's slot gets no argument that tells which row it came from, so the window
        // number travels on the button itself.
        button->setProperty("WinId", wnd);
        button->setProperty("strId", link.strLinkDevID);
        // Set before the connection below, so showing a playing window as on is not taken for an
        // operator's click.
        button->setToggle(m_windows.RemainMs().value(wnd, 0) > 0);
        connect(button, &LXGUI::LXSwitchButton::toggled, this, &AlarmLinkVideo::OnSwitchBtnClicked);
        // The table takes ownership of the cell. This must come before the next call, which finds
        // the switch through the table.
        m_tableLinkVideo->setCellWidget(row, 2, cell);
        SetLinkSwitchEnabled(link.strLinkDevID, state == 0);
    }
    ConnectTableSelection(true);
}

// Shows a handled alarm's message and locks both inputs until the table is filled again. Setting
// the checked state does not emit clicked, so OnConfirmBtn is not triggered.
void AlarmLinkVideo::SetConfirmState(const QString& text, bool confirmed)
{
    m_edtConfirm->setText(text);
    m_btnConfirm->setChecked(confirmed);
    m_edtConfirm->setEnabled(false);
    m_btnConfirm->setEnabled(false);
}

void AlarmLinkVideo::SetLinkSwitchEnabled(const QString& channelId, bool enabled)
{
    for (int row = 0; row < m_tableLinkVideo->rowCount(); ++row) {
        LXGUI::LXSwitchButton* button = RowSwitch(m_tableLinkVideo, row);
        if (!button || button->property("strId").toString() != channelId)
            continue;
        // Enabling leaves the switch in its position; it does not start a video. Disabling also
        // turns it off.
        button->setEnabled(enabled);
        if (!enabled)
            button->setToggle(false);
        return;
    }
}

int AlarmLinkVideo::RowOfWnd(int wnd) const
{
    for (int row = 0; row < m_tableLinkVideo->rowCount(); ++row) {
        QTableWidgetItem* item = m_tableLinkVideo->item(row, 0);
        if (item && item->text().toInt() == wnd + 1)
            return row;
    }
    return -1;
}

// Makes the table follow the video area. A window without a link has no row, so the current item
// is cleared instead of leaving another link marked.
void AlarmLinkVideo::OnPlayWndFocusChanged(int, int newWnd)
{
    ConnectTableSelection(false);
    const int row = RowOfWnd(newWnd);
    if (row >= 0)
        m_tableLinkVideo->setCurrentItem(m_tableLinkVideo->item(row, 0));
    else
        m_tableLinkVideo->setCurrentItem(nullptr);
    ConnectTableSelection(true);
}

void AlarmLinkVideo::OnTableSelectionChanged()
{
    ConnectFocusChange(false);
    // The current row is -1 when nothing is current, as after the focus moved to a window without
    // a link. The shown number is one higher than the window index, hence the subtraction below.
    const int row = m_tableLinkVideo->currentRow();
    QTableWidgetItem* item = row >= 0 ? m_tableLinkVideo->item(row, 0) : nullptr;
    if (item)
        m_video->SetSelectedWnd(item->text().toInt() - 1);
    else
        qDebug() << "OnTableSelectionChanged:: null item!!!";
    ConnectFocusChange(true);
}

bool AlarmLinkVideo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tableLinkVideo->viewport() && event->type() == QEvent::MouseMove) {
        // Moving over the rows moves the selected video window with them.
        const auto* move = static_cast<QMouseEvent*>(event);
        // The fixed x of 1 looks up the row at its left edge, whichever column the pointer is
        // over. Below the last row there is no item and the selection stays. A new current item
        // fires the selection signal, and OnTableSelectionChanged then moves the focus.
        if (QTableWidgetItem* item = m_tableLinkVideo->itemAt(1, move->pos().y()))
            m_tableLinkVideo->setCurrentItem(item);
    }
    // The event is passed on, so the table still handles the move itself.
    return QFrame::eventFilter(watched, event);
}

void AlarmLinkVideo::OnSwitchBtnClicked()
{
    // One slot serves the switches of all rows, so the sender tells which one changed; a call that
    // does not come from a switch is ignored.
    auto* button = qobject_cast<LXGUI::LXSwitchButton*>(sender());
    if (!button)
        return;
    bool ok = false;
    const int wnd = button->property("WinId").toInt(&ok);
    if (!ok)
        return;
    const bool on = button->isToggled();
    if (!on) {
        // A link the operator closed stays closed when its device comes back.
        for (int row = 0; row < m_tableLinkVideo->rowCount(); ++row) {
            QTableWidgetItem* number = m_tableLinkVideo->item(row, 0);
            QTableWidgetItem* name = m_tableLinkVideo->item(row, 1);
            if (number && name && number->text().toInt() == wnd + 1)
                name->setData(kClosedByOperatorRole, true);
        }
    }
    // Opening and closing is left to OnRequestOpenVideo, which receives the switch's new position.
    emit SignalOpenVideo(wnd, on);
}

// The choice goes to the shared status manager, and its signal brings changes back through
// OnStopRefresh. Without a hub the box merely keeps its state, which Init passes on later.
void AlarmLinkVideo::OnStopRefreshChkClicked()
{
    if (m_hub && m_hub->GetStatusManager())
        m_hub->GetStatusManager()->SetStatus(m_chkStopRefresh->isChecked());
}

void AlarmLinkVideo::OnStopRefresh(bool stopped)
{
    m_chkStopRefresh->setChecked(stopped);
}

void AlarmLinkVideo::OnStopPopupChkClicked()
{
    if (m_hub && m_hub->GetStatusManager())
        m_hub->GetStatusManager()->SetPopupStatus(m_chkStopPopup->isChecked());
}

void AlarmLinkVideo::OnStopPopup(bool disabled)
{
    m_chkStopPopup->setChecked(disabled);
}

// Handles the two hover buttons set up in InitUI. The context is an untyped pointer, so the area
// is cast to QWidget first: with multiple inheritance the address of the same object can differ by
// type.
int AlarmLinkVideo::OnPlayCtrlCommand(int wnd, int btnType, void* ctx)
{
    // The window area names its owner widget; calls for any other area are not ours.
    if (ctx != static_cast<QWidget*>(m_video))
        return 0;
    if (btnType == kBtnClose) {
        CloseLinkVideo(wnd);
        emit SignalPlayEnd(wnd);
    } else if (btnType == kBtnTalk) {
        WndPlayInfo_t record;
        // Talk is switched only in a window whose link still has play time left. The request is
        // the opposite of the current state: bTalkOpen of 0 asks for on, anything else for off.
        if (m_video->GetWndPlayInfo(wnd, &record) == 0 && m_windows.RemainMs().value(wnd, 0) > 0)
            m_video->SwitchTalk(record.nWndIndex, record.bTalkOpen == 0, true, false);
    }
    return 0;
}

// The button has already flipped when this runs, so checked means a first confirmation and
// unchecked means a click on a confirmed alarm.
void AlarmLinkVideo::OnConfirmBtn()
{
    if (!m_btnConfirm->isChecked()) {
        // Already confirmed: a confirmation is not taken back.
        m_btnConfirm->setChecked(true);
        return;
    }
    if (!m_hub)
        return;
    AlarmEventHandleInfo_t info;
    // The alarm on display is confirmed, not m_pendingEvent, which may already hold a newer one.
    info.event = m_shownEvent;
    info.strHandleUser = m_loginUserName;
    info.dtHandleTime = QDateTime::currentDateTime();
    // The operator's text is followed by the time of handling; with an empty text the message
    // starts with the space.
    info.strHandleMessage = m_edtConfirm->text() + QStringLiteral(" ") + tr("Handling Time") + QStringLiteral(":") +
                            info.dtHandleTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    info.nHandleState = kHandled;
    AlarmEventDBManager* db = m_hub->GetDBManager();
    if (!db)
        return;
    m_edtConfirm->setEnabled(false);
    m_btnConfirm->setEnabled(false);
    // Storing can announce the confirmation through this signal. The window has already updated
    // itself, so its own announcement is kept out for the duration of the call and the connection
    // is restored whether or not storing succeeded.
    disconnect(db, &AlarmEventDBManager::SignalConfirmedEvent, this, &AlarmLinkVideo::OnConfirm);
    const int stored = db->ConfirmAlarmEvent(info);
    connect(db, &AlarmEventDBManager::SignalConfirmedEvent, this, &AlarmLinkVideo::OnConfirm, Qt::UniqueConnection);
    if (stored != 0) {
        // Nothing was recorded: the alarm stays unconfirmed and the operator may try again.
        m_btnConfirm->setChecked(false);
        m_edtConfirm->setEnabled(true);
        m_btnConfirm->setEnabled(true);
        TalClientApp().AddNotification(tr("Alarm Link Video"), tr("The confirmation could not be saved!"), 1);
    }
}

// Receives confirmations announced by the database manager, such as those made elsewhere in the
// client, and marks the shown alarm as handled when it is the one meant.
void AlarmLinkVideo::OnConfirm(AlarmEventHandleInfo_t info)
{
    if (info.nHandleState != kHandled || info.event.nStatus != 1)
        return;
    // The key alone is not enough: the same source can raise the same alarm type again, and only
    // the time tells the two occurrences apart.
    if (info.event.key == m_shownEvent.key && info.event.dtAlarmTime == m_shownEvent.dtAlarmTime) {
        SetConfirmState(info.strHandleMessage, true);
        return;
    }
    // Kept for the next refresh only while the window holds its content.
    if (m_chkStopRefresh->isChecked())
        m_storedConfirms[info.event.key].append(info);
}

void AlarmLinkVideo::OnFullScreen()
{
    if (m_btnFullScreen->isChecked())
        showFullScreen();
    else
        showNormal();
}

// Uses click, because it flips the button and emits clicked, which leads to OnFullScreen and
// showNormal; setChecked would change the button alone. Outside full screen the key does nothing,
// so it never closes the pop-up.
void AlarmLinkVideo::OnShortCut()
{
    if (m_btnFullScreen->isChecked())
        m_btnFullScreen->click();
}

void AlarmLinkVideo::mousePressEvent(QMouseEvent* event)
{
    // The window has no system title bar, so the header stands in for it. Dragging starts with the
    // left button alone; a second button held at the same time prevents it.
    m_dragging = event->buttons() == Qt::LeftButton && m_wndHeader->geometry().contains(event->pos());
    if (m_dragging)
        m_dragOffset = event->pos();
    QFrame::mousePressEvent(event);
}

void AlarmLinkVideo::mouseMoveEvent(QMouseEvent* event)
{
    // Keeps the grabbed point under the cursor. Grabbed at (100, 10), with the cursor now at (520,
    // 330) on the screen, the window's corner goes to (420, 320). In full screen the window stays
    // put.
    if (m_dragging && !isFullScreen())
        move(event->globalPos() - m_dragOffset);
    QFrame::mouseMoveEvent(event);
}

void AlarmLinkVideo::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QFrame::mouseReleaseEvent(event);
}

void AlarmLinkVideo::hideEvent(QHideEvent* event)
{
    // Minimised by the window system, the pop-up is still the operator's: its videos play on and the outputs
    // it switched on stay on until it is closed.
    const bool minimised = event->spontaneous() && (windowState() & Qt::WindowMinimized);
    // A window hidden by the screen lock or minimised keeps its videos, outputs and the Stop
    // Refresh choice; any other hiding counts as closing.
    if (!m_hiddenByLock && !minimised) {
        // Goes over every window of the area rather than the table's rows, so playback does not
        // depend on a row being there.
        const int count = m_video->GetWndCount();
        for (int wnd = 0; wnd < count; ++wnd)
            CloseLinkVideo(wnd);
        // A real click is simulated so that OnStopRefreshChkClicked also clears the state in the
        // status manager. With setChecked the hold on refreshing would remain there after the
        // window is gone.
        if (m_chkStopRefresh->isChecked())
            m_chkStopRefresh->click();
        // Reaches AlarmLinkAlarmOut::OnCloseAll through the connection made in InitUI.
        emit SignalCloseAlarmOut();
    }
    QFrame::hideEvent(event);
}
