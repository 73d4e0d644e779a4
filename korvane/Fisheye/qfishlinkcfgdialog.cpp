/*
 * Sets up the calibration dialog, loads its plan, watches its two video panes and carries the
 * device's answers to the GUI thread. The constructor registers the dialog as observer, copies the
 * stored plan into m_entries and asks the fisheye for its own records. The answer enters through
 * ResponseEvent on the logic library's thread, crosses over as a queued signal and is merged in
 * onLoadFinished. The timer ids of the load and save waits double as flags: at 0, an answer that
 * still arrives is dropped. Stream signals from the panes drive the fisheye check, the time-out
 * and the re-placing of markers, whose bounds are kept in screen coordinates.
 */
#include "Fisheye/qfishlinkcfgdialog.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTimerEvent>

#include "Fisheye/fishpicturespot.h"
#include "Fisheye/ptzlocationquery.h"
#include "Fisheye/qfishcoverwidget.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "Fisheye/showplancheckdelegate.h"
#include "MasterSlave/calibrationdomesteering.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxslider.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"

namespace {

// The longest the busy overlay waits for the fisheye's own records before the dialog goes on with
// the stored plan.
constexpr int kLoadWaitMs = 3000;
// Counted from the first fisheye picture; only then is the fisheye type of window 0 read.
constexpr int kFisheyeCheckMs = 3000;
// The pause between the report of a fisheye stream and the restart of the fisheye mode on its
// port.
constexpr int kFisheyeReopenMs = 1000;
// The message box's single button of the stream time-out.
constexpr int kTimeOutButton = 0x4000;

// Empty parts are kept so that each field stays at its fixed index: "17$$0$3" still has its
// channel at index 3. Even an empty identifier yields one part, so at(0) exists for every caller.
QStringList SplitChannel(const QString& channelId)
{
    return channelId.split(QLatin1Char('$'), Qt::KeepEmptyParts);
}

} // namespace

// The order of the steps matters: the form comes first, then the steering and the location query
// that the connections refer to, then the observers, and only then the load request that the
// observers have to answer.
QFishLinkCFGDialog::QFishLinkCFGDialog(const std::string& fisheyeChannelId, const Services& services, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel | Other, parent, CloseButton)
    , m_fisheyeChannelId(fisheyeChannelId)
    , m_services(services)
{
    m_ui.setupUi(GetCentralWidget(), services.components);

    SetCloseAnimaEnable(false);
    SetTitle(tr("Fisheye Link Config"));
    SetOpenDoubleClickTitle(true);
    SetButtonText(Ok, tr("OK"));
    SetButtonText(Cancel, tr("Cancel"));
    SetButtonText(Other, tr("Save"));
    SetButtonVisible(Ok, false);

    resize(1024, 600);
    m_ui.frame_colorframe->hide();
    setAttribute(Qt::WA_Mapped);
    setUpdatesEnabled(true);
    m_rateSet = false;
    m_rateX = m_rateY = m_rateZ = 0;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    m_ui.tableWidget->setColumnWidth(3, 90);
    m_ui.tableWidget->setColumnWidth(0, 25);
    m_ui.tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // The fisheye-name row of the plan page.
    auto* nameLabel = new QLabel(tr("Fisheye Name:"), m_ui.frame);
    nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_ui.gridLayout->addWidget(nameLabel, 0, 0, 1, 2);
    m_fisheyeName = new LXGUI::LXLineEdit(m_ui.frame);
    m_fisheyeName->setObjectName(QStringLiteral("fisheyeName"));
    m_fisheyeName->setReadOnly(true);
    m_fisheyeName->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_fisheyeName->setFixedWidth(200);
    m_fisheyeName->setMinimumHeight(24);
    m_fisheyeName->setText(DisplayName(QString::fromStdString(m_fisheyeChannelId)));
    m_ui.gridLayout->addWidget(m_fisheyeName, 0, 2);
    m_addButton = new PixmapButtonEx(m_ui.frame);
    m_addButton->setObjectName(QStringLiteral("addLinkPlan"));
    m_addButton->setFixedSize(18, 18);
    m_addButton->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/add_fishlink.png"), 4);
    m_ui.gridLayout->addWidget(m_addButton, 0, 3);

    m_ui.comboBox->setItemDelegate(new showPlanCheckDelegate(this));

    // The speed dome's pane has a single window, number 0. This is the pane that reports to the
    // dialog as listener; the fisheye pane is followed through signals.
    QRealPlayCtrl* dome = m_ui.widget_ptzview;
    QSpViewWidget::AttachComponents(dome, services.components);
    dome->SetOwner(this);
    dome->SetPlayBtnsEnabled(true);
    dome->SetSplitNum(1);
    dome->SetHideOnLeave(false);
    dome->GetVideoPlayDlg()->SetWndMouseMode(0, true, false);
    dome->SetShowBtns(nullptr, 0);
    dome->SetWndToolBarEnable(false);
    dome->SetPlayCtrlListener(this);

    // The channel is passed as a function and read at each call, so the steering follows a change
    // of m_currentChannel without being told.
    m_steering = new CalibrationDomeSteering(CalibrationDomeSteering::PanelOf(m_ui), services.ptz, [this] { return m_currentChannel; },
                                             CalibrationDomeSteering::RockerShares::SinglePrecision,
                                             "QFishLinkCFGDialog", this);

    m_location = new PtzLocationQuery(services.config, this);
    // Signal to signal and direct: the dialog's signal goes out inside the query's own emit, on
    // the thread that emits it.
    connect(m_location, &PtzLocationQuery::sgnGetLocationFinished, this, &QFishLinkCFGDialog::sgnGetLocationFinished,
            Qt::DirectConnection);

    // Needs m_steering and m_addButton to exist already, as it connects through both of them.
    MakeConnections();
    m_ui.toolButton->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/ptz/PTZ_Set.png"), 4);
    m_steering->SetupPanel();
    m_ui.label_5->hide();
    m_ui.horizontalSlider->hide();
    m_ui.label_6->hide();
    m_ui.label_7->hide();
    m_ui.stackedWidget->setCurrentIndex(0);
    m_ui.stackedWidget->installEventFilter(this);
    // The fisheye picture is fitted to its aspect once its size is known: the markers follow its surface.
    if (QWidget* picture = FisheyeSurface())
        picture->installEventFilter(this);
    m_ui.pushButton_2->SetPixmapStrip(QStringLiteral("./Skin/theme1/vudeve/button.png"), 5);
    m_ui.pushButton_5->SetPixmapStrip(QStringLiteral("./Skin/theme1/vudeve/button.png"), 5);

    // Made before InitFromConfig, which starts the overlay at once.
    m_wait = new MyWait(this, true);
    m_wait->hide();

    // The observers are added before the first request is sent, or the load answer could arrive
    // with nobody listening. The destructor takes both out again.
    if (m_services.devices != nullptr)
        m_services.devices->AddObserver(this);
    if (m_services.config != nullptr)
        m_services.config->AddObserver(this);

    // A queued signal copies its arguments through the meta-type system, so the record type is
    // registered before InitFromConfig sends the request whose answer carries it.
    qRegisterMetaType<MeridLogic::FishLinkCFG_t>("FishLinkCFG_t");
    qRegisterMetaType<MeridLogic::FishLinkCFG_t>();

    InitFromConfig();

    // Runs only once the event loop does. initVideo may call reject(), which inside the
    // constructor would come before exec() and so have no loop to end.
    QTimer::singleShot(0, this, &QFishLinkCFGDialog::initVideo);

    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("QFishLinkCFGDialog.css"), QStringLiteral("theme1/real"));
}

// The dialog is taken out as listener before the videos are closed, so that closing them does not
// report back into an object being destroyed. The components are detached last, when no video uses
// them any more.
QFishLinkCFGDialog::~QFishLinkCFGDialog()
{
    for (const Marker& marker : m_markers)
        delete marker.cover;
    m_markers.clear();
    m_ui.widget_ptzview->RemovePlayCtrlListener(this);
    m_ui.widget_ptzview->CloseAllVideo();
    m_ui.widget_ptzview->DetachComponent();
    if (m_services.devices != nullptr)
        m_services.devices->RemoveObserver(this);
    if (m_services.config != nullptr)
        m_services.config->RemoveObserver(this);
}

// Called once from the constructor. The stream signals used for first pictures and picture sizes
// are queued, so their slots run from the event loop and not inside the video code that emits
// them.
void QFishLinkCFGDialog::MakeConnections()
{
    connect(m_addButton, &QPushButton::clicked, this, &QFishLinkCFGDialog::OnAddLinkPlan);
    connect(this, &LXCustomDialog::SignalOtherButtonClicked, this, &QFishLinkCFGDialog::OnSavePlan);
    connect(m_ui.pushButton, &QPushButton::clicked, this, &QFishLinkCFGDialog::onExpectedRate);
    connect(m_ui.toolButton, &QPushButton::clicked, this, &QFishLinkCFGDialog::onSetPlan);
    m_steering->ConnectHoldButtons();
    m_steering->ConnectWheel();
    m_steering->ConnectToggles();
    connect(m_ui.comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QFishLinkCFGDialog::OnComboCurrentIndexChanged);
    QRealPlayFunction* fisheye = m_ui.m_pWidget->GetRealPlayFunction();
    QRealPlayFunction* dome = m_ui.widget_ptzview->GetRealPlayFunction();
    connect(fisheye, &QRealPlayFunction::sgnFirstStreamOccur, this, &QFishLinkCFGDialog::firstStreamOccur,
            Qt::QueuedConnection);
    connect(dome, &QRealPlayFunction::sgnFirstStreamOccur, this, &QFishLinkCFGDialog::firstStreamOccur2,
            Qt::QueuedConnection);
    connect(dome, &QRealPlayFunction::sgnPictureSize, this, &QFishLinkCFGDialog::onSgnPictureSize,
            Qt::QueuedConnection);
    connect(fisheye, &QRealPlayFunction::sgnStreamTimeOut, this, &QFishLinkCFGDialog::streamTimeOut);
    connect(fisheye, &QRealPlayFunction::SignalFisheyeStreamOccur, this, &QFishLinkCFGDialog::OnReOpenFisheye);
    connect(m_ui.m_pWidget, &QSpViewWidget::onZoom, this, &QFishLinkCFGDialog::onZoom);
    connect(m_ui.m_pWidget, &QSpViewWidget::hasMouseChange, this, &QFishLinkCFGDialog::onHasMouseChange);
    connect(m_ui.pushButton_5, &QPushButton::clicked, this, &QFishLinkCFGDialog::onAddLinkPoint);
    connect(m_ui.pushButton_2, &QPushButton::clicked, this, &QFishLinkCFGDialog::onClearLinkPoint);
    // OK starts a save instead of closing the dialog; when a device save is waited for, accept()
    // comes from onSaveFinished.
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &QFishLinkCFGDialog::onAccept);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QDialog::reject);
    // The device's records travel with the answer: the library's thread never writes what the GUI thread reads.
    connect(this, &QFishLinkCFGDialog::sgnLoadFinished, this, &QFishLinkCFGDialog::onLoadFinished,
            Qt::QueuedConnection);
    connect(this, &QFishLinkCFGDialog::sgnSaveFinished, this, &QFishLinkCFGDialog::onSaveFinished,
            Qt::QueuedConnection);
    connect(this, &QFishLinkCFGDialog::sgnDeviceStatusChanged, this, &QFishLinkCFGDialog::onDeviceStatusChanged);
}

// Records are matched by the serial number of the dome's device, not by channel, so two domes on
// one device find the same record. The result points into m_deviceRecords and lasts until that
// vector is next assigned.
const MeridLogic::FishLinkCFGBall_t* QFishLinkCFGDialog::DeviceRecordOf(const QString& channelId) const
{
    const qint64 deviceId = SplitChannel(channelId).at(0).toLongLong();
    // An unknown device has an empty key, which must not be compared: it would match a record
    // whose key is empty too.
    if (DeviceKind(deviceId) < 0)
        return nullptr;
    const std::string key = DeviceKey(deviceId);
    for (const MeridLogic::FishLinkCFGBall_t& record : m_deviceRecords) {
        if (record.key == key)
            return &record;
    }
    return nullptr;
}

QList<FishLinkPoint_t> QFishLinkCFGDialog::PointsOf(const MeridLogic::FishLinkCFGBall_t& record)
{
    QList<FishLinkPoint_t> points;
    for (const MeridLogic::FishLinkCFGPoint_t& p : record.points)
        points.append(FishLinkPoint_t{p.fx, p.fy, p.bx, p.by, p.bz});
    return points;
}

// A device of kind 1 shows its own name; kinds 2 and 3 show device and channel, such as
// "Hall-Gate". The name is empty for an identifier of fewer than four parts, an unknown device or
// channel, or another kind.
QString QFishLinkCFGDialog::DisplayName(const QString& channelId) const
{
    const QStringList parts = SplitChannel(channelId);
    if (parts.size() < 4 || m_services.devices == nullptr)
        return QString();
    MeridLogic::IDevice* device = m_services.devices->GetDevice(parts.at(0).toLongLong());
    if (device == nullptr)
        return QString();
    QString name;
    const int kind = device->GetType();
    if (kind == 1) {
        name = QString::fromStdString(device->GetName());
    } else if (kind == 2 || kind == 3) {
        MeridLogic::ChannelRecord channel;
        const qint64 channelNo = GetVideoChannelIdByIdString(channelId.toStdString());
        if (m_services.devices->GetChannel(channelNo, channel) == 0)
            name = QStringLiteral("%1-%2").arg(QString::fromStdString(device->GetName()),
                                               QString::fromStdString(channel.m_name));
    }
    // GetDevice hands out a reference that has to be given back, so every path past the null check
    // must come through here.
    device->Release();
    return name;
}

std::string QFishLinkCFGDialog::DeviceKey(qint64 deviceId) const
{
    if (m_services.devices == nullptr)
        return std::string();
    MeridLogic::IDevice* device = m_services.devices->GetDevice(deviceId);
    if (device == nullptr)
        return std::string();
    // The serial number is copied into a string of its own before the device is released.
    std::string key = device->GetSerialNumber();
    device->Release();
    return key;
}

int QFishLinkCFGDialog::DeviceKind(qint64 deviceId) const
{
    if (m_services.devices == nullptr)
        return -1;
    MeridLogic::IDevice* device = m_services.devices->GetDevice(deviceId);
    if (device == nullptr)
        return -1;
    const int kind = device->GetType();
    device->Release();
    return kind;
}

// The device id is the first part and the channel the fourth: "17$1$0$3" gives 17 and 3. With
// fewer than four parts, or a negative or unreadable number, the channel is 0; an unreadable
// device id gives 0 as well.
void QFishLinkCFGDialog::ParseChannel(const QString& channelId, qint64* deviceId, int* channel)
{
    const QStringList parts = SplitChannel(channelId);
    *deviceId = parts.at(0).toLongLong();
    *channel = 0;
    if (parts.size() >= 4) {
        const int number = parts.at(3).toInt();
        *channel = number < 0 ? 0 : number;
    }
}

void QFishLinkCFGDialog::InitFromConfig()
{
    FishLinkInfo_t plan;
    plan.id = QString::fromStdString(m_fisheyeChannelId);
    if (m_services.store != nullptr)
        m_services.store->GetLinkPlan(plan);
    // The stored plan is cut to the dialog's limits: domes after the third are left out, and of a
    // dome with 12 points the first 10 are kept.
    for (const FishBallInfo_t& ball : plan.balls) {
        if (m_entries.size() >= kMaxDomes)
            break;
        FishBallInfo_t entry;
        entry.id = ball.id;
        entry.ptzenable = ball.ptzenable;
        entry.ptzx = ball.ptzx;
        entry.ptzy = ball.ptzy;
        entry.ptzz = ball.ptzz;
        for (const FishLinkPoint_t& point : ball.points) {
            if (entry.points.size() >= kMaxPoints)
                break;
            entry.points.append(point);
        }
        m_entries.append(entry);
    }

    for (const FishBallInfo_t& entry : m_entries) {
        const QStringList parts = SplitChannel(entry.id);
        // A dome whose device is unknown gets no row but stays in m_entries, so a row number is
        // not an entry index. With entries A, B and C and B unknown, row 1 shows C, which is entry
        // 2.
        if (parts.size() < 4 || DeviceKind(parts.at(0).toLongLong()) < 0)
            continue;
        const int n = m_planRows.size();
        PlanRow row = MakePlanRow(n);
        row.picker->SetCurrentChannel(QIcon(QStringLiteral("./Skin/theme1/real/IPCOnline.png")), entry.id.toUtf8(),
                                      DisplayName(entry.id));
        m_planRows.append(row);
    }
    // Three rows are the limit of kMaxDomes, so there is nothing left to add.
    if (m_planRows.size() > 2)
        m_addButton->hide();

    m_wait->StartWait();
    qint64 deviceId = 0;
    int channel = 0;
    ParseChannel(QString::fromStdString(m_fisheyeChannelId), &deviceId, &channel);
    // Without a config manager no request goes out; the load timer below still ends the wait.
    if (m_services.config != nullptr)
        m_services.config->LoadFisheyeLinkConfig(deviceId, channel);
    // Started after the request, yet an early answer is not lost: it is queued to this thread and
    // handled once this method has returned and m_loadTimer is set.
    m_loadTimer = startTimer(kLoadWaitMs, Qt::CoarseTimer);
}

// Called on the logic library's thread, so it touches no widget and no plan data. Load and save
// answers leave as queued signals, while a location report is handed to the query directly on this
// thread.
int QFishLinkCFGDialog::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    switch (event->m_eventId) {
    case MeridLogic::EventLocationReported:
        m_location->OnResponseEvent(event);
        break;
    case MeridLogic::EventFishLinkConfigLoaded: {
        const auto* loaded = static_cast<const MeridLogic::FishLinkConfigEvent*>(event);
        // A successful result without a record counts as a failed load, so the pointer is never
        // followed when null. On success the queued signal takes a copy, which no longer depends
        // on the event.
        if (event->m_result != MeridLogic::RequestOk || loaded->m_config == nullptr)
            emit sgnLoadFinished(false, MeridLogic::FishLinkCFG_t());
        else
            emit sgnLoadFinished(true, *loaded->m_config);
        break;
    }
    case MeridLogic::EventFishLinkConfigSaved:
        emit sgnSaveFinished(event->m_result == MeridLogic::RequestOk);
        break;
    default:
        break;
    }
    return 0;
}

int QFishLinkCFGDialog::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    // The signal is emitted from the library's thread to an object of the GUI thread, so Qt's
    // automatic connection queues it.
    if (event != nullptr && event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged) {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        emit sgnDeviceStatusChanged(state->m_deviceId, state->m_online);
    }
    return 0;
}

// Merges the fisheye's records into the plan. Where the device holds points for a dome they
// replace the stored ones; a dome with no record, or with an empty one, keeps its stored points.
void QFishLinkCFGDialog::onLoadFinished(bool ok, const MeridLogic::FishLinkCFG_t& records)
{
    // The wait has timed out: the device's late answer changes nothing.
    if (m_loadTimer == 0)
        return;
    m_deviceLoadOk = ok;
    m_wait->StopWait();
    if (ok) {
        m_deviceRecords = records.balls;
        bool changed = false;
        for (FishBallInfo_t& entry : m_entries) {
            const MeridLogic::FishLinkCFGBall_t* record = DeviceRecordOf(entry.id);
            if (record != nullptr && !record->points.empty()) {
                entry.points = PointsOf(*record);
                changed = true;
            }
        }
        // The store is written only when some dome took points from the device, and then with the
        // whole of m_entries, including domes that have no row.
        if (changed && m_services.store != nullptr) {
            FishLinkInfo_t plan;
            plan.id = QString::fromStdString(m_fisheyeChannelId);
            plan.balls = m_entries;
            m_services.store->SetLinkPlan(plan);
        }
    }
    // Runs after a refused load too, with the stored points. A wait that timed out does not come
    // this way.
    if (!m_planRows.isEmpty())
        OnSavePlan();
}

// Serves both waits and passes foreign timers to the base class. The save timer is looked at first
// and is stopped by onSaveFinished, not here.
void QFishLinkCFGDialog::timerEvent(QTimerEvent* event)
{
    if (m_saveTimer != 0 && event->timerId() == m_saveTimer) {
        // Silence from the device is a save it did not take.
        onSaveFinished(false);
        return;
    }
    if (event->timerId() != m_loadTimer || m_loadTimer == 0) {
        LXCustomDialog::timerEvent(event);
        return;
    }
    // Setting the id to 0 is what makes onLoadFinished ignore an answer that comes after this
    // point.
    if (m_wait != nullptr && m_wait->isVisible() && !m_deviceLoadOk) {
        m_wait->StopWait();
        killTimer(m_loadTimer);
        m_loadTimer = 0;
    }
}

// A fisheye channel that cannot be opened leaves nothing to calibrate against, so the dialog
// closes as cancelled.
void QFishLinkCFGDialog::initVideo()
{
    if (m_ui.m_pWidget->OpenChannel(QByteArray::fromStdString(m_fisheyeChannelId)) != 0)
        reject();
}

void QFishLinkCFGDialog::firstStreamOccur(int result, long /*session*/, void* /*user*/)
{
    if (result != 0)
        return;
    // The lens circle is known from the first picture on: markers opened before it move onto their spots.
    QTimer::singleShot(0, this, &QFishLinkCFGDialog::RefreshMarkers);
    QTimer::singleShot(kFisheyeCheckMs, this, &QFishLinkCFGDialog::OnCheckIfFishStream);
}

// Type 1 passes as a fisheye picture. Otherwise the dialog closes when the message is answered
// with OK; a box dismissed in another way leaves it open.
void QFishLinkCFGDialog::OnCheckIfFishStream()
{
    if (m_ui.m_pWidget->GetRealPlayFunction()->GetFisheyeType(0) == 1)
        return;
    if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please select a fisheye! "),
                                             LXGUI::LXMessageBox::Ok) == LXGUI::LXMessageBox::Ok)
        close();
}

void QFishLinkCFGDialog::streamTimeOut(long session, void* /*user*/)
{
    WndPlayInfo_t info;
    // Only the session now in window 0 counts; a time-out of an earlier stream must not close the
    // dialog.
    if (m_ui.m_pWidget->QueryWndPlayInfo(0, &info) != 0 || info.nSessionId != session)
        return;
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Failed to open the video"), kTimeOutButton);
    reject();
}

// Remembers the port and lets the stream run for a second before the mode is restarted. A second
// report within that second replaces the port, and both delayed calls then use the newer one.
void QFishLinkCFGDialog::OnReOpenFisheye(int port)
{
    m_fisheyePort = port;
    QTimer::singleShot(kFisheyeReopenMs, this, &QFishLinkCFGDialog::OnReOpenFisheyeMode);
}

void QFishLinkCFGDialog::OnReOpenFisheyeMode()
{
    WndPlayInfo_t info;
    // In the meantime the window may have been closed or given another port, and then the fisheye
    // mode of the old port must not be touched.
    if (m_ui.m_pWidget->GetWndPlayInfo(0, &info) != 0 || info.nPlayPort != m_fisheyePort)
        return;
    QRealPlayFunction* engine = m_ui.m_pWidget->GetRealPlayFunction();
    // The running mode is stopped before it is opened anew; the pane is then told of the mode, so
    // that engine and window agree.
    engine->StopFisheye(m_fisheyePort);
    engine->OpenFisheye(0, 1, 0);
    m_ui.m_pWidget->SetWndFisheye(0, true, 1, -1);
}

void QFishLinkCFGDialog::firstStreamOccur2(int result, long /*session*/, void* /*user*/)
{
    if (result != 0)
        return;
    // The mouse mode is set again for the new stream, and the digital zoom is reset only if that
    // reports success. The centre mark is placed in either case.
    if (m_steering->ReapplyMouseMode())
        m_steering->ResetDigitalZoom();
    m_steering->PlaceCentreMark();
}

void QFishLinkCFGDialog::onSgnPictureSize(int /*wnd*/, int /*width*/, int /*height*/)
{
    m_steering->PlaceCentreMark();
}

// Takes one report for each awaited opening, and only for the current dome. State 1 means that the
// opening failed; whatever the state, the first matching report ends the waiting.
int QFishLinkCFGDialog::OnVideoStateChanged(const char* channelId, int state)
{
    if (m_currentChannel.isEmpty() || channelId == nullptr || m_currentChannel != QString::fromUtf8(channelId) ||
        !m_awaitingDomeState)
        return 0;
    // Put off to the event loop so that the message box does not open inside the video area's
    // callback.
    if (state == 1)
        QTimer::singleShot(0, this, &QFishLinkCFGDialog::onOpenVideoFailed);
    m_awaitingDomeState = false;
    return 0;
}

void QFishLinkCFGDialog::onOpenVideoFailed()
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Failed to open video."), LXGUI::LXMessageBox::Ok);
    onSetPlan();
    // If an entry is still selected, clearing the box emits currentIndexChanged with -1, so
    // OnComboCurrentIndexChanged runs from here as well.
    m_ui.comboBox->clear();
}

// Both panes are told, since the device may serve the fisheye, the dome or both. They take the
// device id as decimal text, so 17 goes as "17".
void QFishLinkCFGDialog::onDeviceStatusChanged(qint64 deviceId, bool online)
{
    const QByteArray text = QByteArray::number(deviceId);
    if (online) {
        m_ui.m_pWidget->ReopenVideoByDevID(text.constData());
        m_ui.widget_ptzview->ReopenVideoByDevID(text.constData());
    } else {
        m_ui.m_pWidget->CloseVideoByDevID(text.constData(), 2);
        m_ui.widget_ptzview->CloseVideoByDevID(text.constData(), 2);
    }
}

// The play window's handle is the widget's address held as a number, hence the cast through
// quintptr. Callers check the result for null.
QWidget* QFishLinkCFGDialog::FisheyeSurface() const
{
    return reinterpret_cast<QWidget*>(quintptr(m_ui.m_pWidget->GetVideoPlayDlg()->GetWndHandle(0)));
}

QRect QFishLinkCFGDialog::FisheyeScreenRect() const
{
    return ShownPictureRect(m_ui.m_pWidget->GetVideoPlayDlg(), 0);
}

// The rectangle is in screen coordinates, so it goes stale when the dialog moves, not only when it
// is resized; both events call this.
void QFishLinkCFGDialog::UpdateMarkerBounds()
{
    const QRect bound = FisheyeScreenRect();
    for (const Marker& marker : m_markers)
        marker.cover->SetBoundRect(bound);
}

bool QFishLinkCFGDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A moved surface changes only the bounds. A resized one also changes where each stored spot
    // lies, so the markers are placed again, after the bounds are up to date. The event itself is
    // always passed on to the base class.
    if (watched != nullptr && watched == FisheyeSurface() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        UpdateMarkerBounds();
        // A picture shown at another size keeps each marker on its spot of the picture.
        if (event->type() == QEvent::Resize)
            RefreshMarkers();
    }
    return LXCustomDialog::eventFilter(watched, event);
}

void QFishLinkCFGDialog::moveEvent(QMoveEvent* event)
{
    LXCustomDialog::moveEvent(event);
    UpdateMarkerBounds();
}

void QFishLinkCFGDialog::resizeEvent(QResizeEvent* event)
{
    LXCustomDialog::resizeEvent(event);
    UpdateMarkerBounds();
    // The overlay is no part of a layout and has to be stretched over the dialog by hand. m_wait
    // is null until late in the constructor.
    if (m_wait != nullptr)
        m_wait->setGeometry(rect());
}

void QFishLinkCFGDialog::closeEvent(QCloseEvent* event)
{
    for (const Marker& marker : m_markers)
        marker.cover->hide();
    LXCustomDialog::closeEvent(event);
}

void QFishLinkCFGDialog::onAccept()
{
    SaveLinkConfig();
}

// Reached from the device's answer or from the save timer, whichever comes first. Either way the
// dialog ends as accepted, because the plan is already stored locally.
void QFishLinkCFGDialog::onSaveFinished(bool ok)
{
    // The wait has ended already (answered or timed out): a late answer changes nothing.
    if (m_saveTimer == 0)
        return;
    // The wait is ended before the message box opens: the box runs its own event loop, in which
    // the timer or a late answer would otherwise enter this method again.
    killTimer(m_saveTimer);
    m_saveTimer = 0;
    m_wait->StopWait();
    // The plan is in the store already; the operator hears that the device kept the old one.
    if (!ok)
        LXGUI::LXMessageBox::ShowInformation(
            this, tr("Prompt"),
            tr("The fisheye link config was saved locally, but the fisheye device did not accept it."),
            LXGUI::LXMessageBox::Ok);
    accept();
}

// Entering and leaving the picture both refresh the hint; the text does not depend on the
// argument.
void QFishLinkCFGDialog::onHasMouseChange(bool /*inside*/)
{
    UpdateTipText();
}

QSpComBox* QFishLinkCFGDialog::PlanPicker(int row) const
{
    return row >= 0 && row < m_planRows.size() ? m_planRows.at(row).picker : nullptr;
}

// Markers are keyed by the table item in column 1, not by row number, so a marker stays with its
// point when the rows above it change. A row without such an item, or an item without a marker,
// gives null.
QFishCoverWidget* QFishLinkCFGDialog::MarkerOfRow(int row) const
{
    QTableWidgetItem* item = m_ui.tableWidget->item(row, 1);
    const auto it = m_markers.constFind(item);
    return it == m_markers.constEnd() ? nullptr : it->cover;
}
