/*
 * Runs the shared part of a calibration dialog with a master picture, a dome picture and a table
 * of marked points. PicturePoint turns a pane reading into a point in a picture space 8192 units
 * wide and high, UpdateItem stores it in a table item, and PlaceMarker turns it back into screen
 * pixels when the layout changes. Two maps tie table items to their markers and are shared by the
 * placing, moving, hiding and deleting code. Device answers arrive in ResponseEvent and
 * NotifyEvent and mostly leave as signals, while mouse input on the dome goes to the steering
 * object.
 */
#include "MasterSlave/qmasterslavecalibrationframe.h"

#include <cstring>

#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QStringList>
#include <QTableWidgetItem>
#include <QTimer>
#include <QTimerEvent>

#include "Fisheye/ptzlocationquery.h"
#include "MasterSlave/calibrationdomesteering.h"
#include "MasterSlave/masterslavechannelname.h"
#include "MasterSlave/qmasterslavecoverwidget.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxslider.h"
#include "masterslaveplancolors.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "nexa/lumarender.h"

namespace {

// The message box's single button of the stream time-out.
constexpr int kTimeOutButton = 0x4000;
constexpr int kMarkerSize = 35;
// A table item's normalised marker point, which the markers are put back onto when the dialog resizes.
constexpr int kMarkerPointRole = Qt::UserRole + 1;
// The answers the dialogs use of the master-slave requests.
constexpr int kLoadKind = 0;
constexpr int kCalibrateKind = 1;
constexpr int kScenesKind = 13;
// Width and height of the normalised picture space, whatever the real resolution or pane size.
constexpr int kScale = 8192;
// The zoom region the calibration panes use.
constexpr int kWholePictureRegion = 1;

QString PointText(int x, int y)
{
    return QStringLiteral("X%1 Y%2").arg(x).arg(y);
}

// Empty fields are kept so that the later ones stay at their index: the channel number is read
// from index 3.
QStringList SplitChannel(const QString& channelId)
{
    return channelId.split(QLatin1Char('$'), Qt::KeepEmptyParts);
}

// The part of a pane's picture that its window 0 shows, in the picture's 8192 space: all of it without a
// digital zoom or while the picture's size is not known.
QRect ShownPictureOf(QRealPlayCtrl* pane)
{
    QRect visible;
    QSize picture;
    QRealPlayFunction* play = pane->GetRealPlayFunction();
    if (play == nullptr || !play->GetEZoomRect(0, visible, picture, kWholePictureRegion))
        return QRect(0, 0, kScale, kScale);
    return QSpViewWidget::ScaleToNormalised(visible, picture);
}

} // namespace

// Resizable from its edges: the markers follow the pictures when the operator drags them.
QMasterSlaveCalibrationFrame::QMasterSlaveCalibrationFrame(const std::string& masterChannelId,
                                                           const Services& services, const char* context,
                                                           QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel | Other, parent, CloseButton | Resizable)
    , m_services(services)
    , m_context(context)
    , m_strMasterId(masterChannelId)
{
    // The widgets have to exist first: the dome setup and the steering panel below both take them
    // from m_ui.
    m_ui.setupUi(GetCentralWidget(), services.components, context);
    SetupDomeVideo();

    // The drag's shares of width and height are weighed in integers here.
    m_steering = new CalibrationDomeSteering(CalibrationDomeSteering::PanelOf(m_ui), services.ptz, [this] { return m_strSlaveId; },
                                             CalibrationDomeSteering::RockerShares::Integer, context, this);

    m_location = new PtzLocationQuery(services.config, this);
    // A direct connection passes the signal on in the thread that emitted it, without waiting for
    // this dialog's event loop.
    connect(m_location, &PtzLocationQuery::sgnGetLocationFinished, this,
            &QMasterSlaveCalibrationFrame::sgnGetLocationFinished, Qt::DirectConnection);

    m_pWait = new MyWait(this, true);
    m_pWait->hide();
}

QMasterSlaveCalibrationFrame::~QMasterSlaveCalibrationFrame()
{
    // Markers go while the panes they were created on still exist. The listener is removed before
    // the videos close, so that closing them cannot call back into a dialog being destroyed, and
    // the components are detached last because closing may still need them.
    DeleteMarkers();
    m_ui.widget_ptzview->RemovePlayCtrlListener(this);
    m_ui.widget_ptzview->CloseAllVideo();
    m_ui.widget_ptzview->DetachComponent();
    if (m_services.devices != nullptr)
        m_services.devices->RemoveObserver(this);
    if (m_services.config != nullptr)
        m_services.config->RemoveObserver(this);
}

void QMasterSlaveCalibrationFrame::SetupDomeVideo()
{
    QRealPlayCtrl* dome = m_ui.widget_ptzview;
    QSpViewWidget::AttachComponents(dome, m_services.components);
    dome->SetOwner(this);
    dome->SetPlayBtnsEnabled(true);
    dome->SetSplitNum(1);
    dome->SetHideOnLeave(false);
    dome->GetVideoPlayDlg()->SetWndMouseMode(0, true, false);
    dome->SetShowBtns(nullptr, 0);
    dome->SetWndToolBarEnable(false);
    dome->SetPlayCtrlListener(this);
}

// A position outside the palette gives white, as in PlanColor, so text and marker colours agree.
// The sign is tested before the cast, which would turn -1 into a huge index.
QString QMasterSlaveCalibrationFrame::PlanColorName(int position)
{
    if (position < 0 || position >= int(MasterSlavePlanColors.size()))
        return QStringLiteral("#FFFFFF");
    return QString::fromLatin1(MasterSlavePlanColors[size_t(position)].text);
}

QColor QMasterSlaveCalibrationFrame::PlanColor(int position)
{
    if (position < 0 || position >= int(MasterSlavePlanColors.size()))
        return QColor(255, 255, 255, 255);
    return MasterSlavePlanColors[size_t(position)].color;
}

// An id such as 12$1$0$3 gives device 12 and channel 3. With fewer than four fields, or a fourth
// that is negative or not a number, the channel is 0. Splitting yields at least one field even for
// an empty id, so reading the first is valid and gives device 0.
void QMasterSlaveCalibrationFrame::ParseChannel(const QString& channelId, qint64* deviceId, int* channel)
{
    const QStringList parts = SplitChannel(channelId);
    *deviceId = parts.at(0).toLongLong();
    *channel = 0;
    if (parts.size() >= 4) {
        const int number = parts.at(3).toInt();
        *channel = number < 0 ? 0 : number;
    }
}

// An id with fewer than four fields names no channel and gives an empty text without asking the
// device manager.
QString QMasterSlaveCalibrationFrame::DisplayText(const QString& channelId) const
{
    const QStringList parts = SplitChannel(channelId);
    if (parts.size() < 4)
        return QString();
    return MasterSlaveChannelName(m_services.devices, parts.at(0).toLongLong(), channelId);
}

QIcon QMasterSlaveCalibrationFrame::RowIcon(const QString& channelId) const
{
    const QStringList parts = SplitChannel(channelId);
    if (parts.size() < 4 || m_services.devices == nullptr)
        return QIcon();
    MeridLogic::IDevice* device = m_services.devices->GetDevice(parts.at(0).toLongLong());
    if (device == nullptr)
        return QIcon();
    QString file;
    const int type = device->GetType();
    // The device logic keeps no live-view state of its devices: a row tells online from offline.
    if (type == 1) {
        file = device->IsOnline() ? QStringLiteral("./MeridModelRes/Images/TreeIcon/IPCOnline.png")
                                  : QStringLiteral("./MeridModelRes/Images/TreeIcon/IPCOffline.png");
    } else if (type == 2 || type == 3) {
        // Starts as offline and turns online only if the channel record is found and the recorder
        // itself is online.
        file = QStringLiteral("./MeridModelRes/Images/TreeIcon/CameraOffline.png");
        MeridLogic::ChannelRecord channel;
        if (m_services.devices->GetChannel(GetVideoChannelIdByIdString(channelId.toStdString()), channel) == 0 &&
            device->IsOnline())
            file = QStringLiteral("./MeridModelRes/Images/TreeIcon/CameraOnline.png");
    }
    // Balances GetDevice for each device type, including those that get no icon.
    device->Release();
    return file.isEmpty() ? QIcon() : QIcon(file);
}

bool QMasterSlaveCalibrationFrame::GetPtzLocation(qint64 deviceId, int channel, int* x, int* y, int* z)
{
    // No new query starts while the wait cover is up. The outputs are set to -1 so that a caller
    // does not read old coordinates.
    if (m_pWait != nullptr && m_pWait->isVisible()) {
        *x = *y = *z = -1;
        return false;
    }
    return m_location->GetPtzLocation(deviceId, channel, x, y, z, this);
}

// This and the three mouse callbacks below pass their arguments unchanged to the steering object,
// which holds the mouse mode and decides what a gesture means.
int QMasterSlaveCalibrationFrame::OnClick(int wnd, int x, int y, void* sender)
{
    return m_steering->OnClick(wnd, x, y, sender);
}

int QMasterSlaveCalibrationFrame::OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* sender)
{
    return m_steering->OnRangeSelect(wnd, xStart, yStart, xStop, yStop, sender);
}

int QMasterSlaveCalibrationFrame::OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* sender)
{
    return m_steering->OnMouseMove(wnd, xStart, yStart, xStop, yStop, sender);
}

int QMasterSlaveCalibrationFrame::OnMousePress(int wnd, int x, int y, void* sender)
{
    return m_steering->OnMousePress(wnd, x, y, sender);
}

// Reacts only to state 1 of the dome channel now selected; reports for other channels, or while no
// dome is selected, are ignored.
int QMasterSlaveCalibrationFrame::OnVideoStateChanged(const char* channelId, int state)
{
    // m_strSlaveId is the GUI thread's; the video area reports on it too.
    if (m_strSlaveId.isEmpty() || channelId == nullptr || m_strSlaveId.toUtf8() != QByteArray(channelId) ||
        state != 1)
        return 0;
    // The failure handler opens a message box, so it is queued to run from the event loop and this
    // callback can return at once.
    QTimer::singleShot(0, this, &QMasterSlaveCalibrationFrame::OnOpenVideoFailed);
    return 0;
}

// Location answers go to the location query. Configuration answers are matched to this dialog's
// master and passed on as signals by value, so nothing keeps the event pointer after the return.
int QMasterSlaveCalibrationFrame::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    if (event->m_eventId == MeridLogic::EventLocationReported) {
        m_location->OnResponseEvent(event);
        return 0;
    }
    if (event->m_eventId != MeridLogic::EventMasterSlaveConfig)
        return 0;
    const auto* answer = static_cast<const MeridLogic::MasterSlaveConfigEvent*>(event);
    // m_strMasterId is set once by the constructor and never written again.
    qint64 deviceId = 0;
    int channel = 0;
    ParseChannel(QString::fromStdString(m_strMasterId), &deviceId, &channel);
    // Other masters' answers arrive here too, and without this test another device's result would
    // be taken for this one.
    if (answer->m_deviceId != deviceId || answer->m_channel != channel)
        return 0;
    const bool ok = event->m_result == MeridLogic::RequestOk;
    switch (answer->m_kind) {
    case kLoadKind:
        emit sgnLoadFinished(ok);
        break;
    case kCalibrateKind:
        emit sgnSaveFinished(ok);
        break;
    case kScenesKind:
        // Unlike loading and saving, a failed scene query emits nothing, so a listener sees no
        // false result.
        if (ok) {
            // Four integers for each scene, sized for the largest table. The whole buffer is
            // copied, and the scene number sent along tells how much of it counts.
            QVector<int> bands(MeridLogic::MasterSlaveConfigEvent::kMaxScenes * 4);
            static_assert(sizeof(answer->m_info.buffer) == MeridLogic::MasterSlaveConfigEvent::kMaxScenes * 4 * sizeof(int32_t),
                          "the scene table fills the record's buffer");
            std::memcpy(bands.data(), answer->m_info.buffer, sizeof(answer->m_info.buffer));
            emit sgnSceneNumReported(int(answer->m_info.scenenum), bands);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Passes on online state changes and leaves the panes alone here; OnDeviceStatusChanged is what
// reopens or closes them.
int QMasterSlaveCalibrationFrame::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged) {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        emit sgnDeviceStatusChanged(state->m_deviceId, state->m_online);
    }
    return 0;
}

void QMasterSlaveCalibrationFrame::timerEvent(QTimerEvent* event)
{
    QObject::timerEvent(event);
}

void QMasterSlaveCalibrationFrame::initVideo()
{
    // A nonzero result means the master could not be opened, and the dialog is rejected because
    // calibration needs its picture.
    if (m_ui.m_pWidget->OpenChannel(QByteArray::fromStdString(m_strMasterId)) != 0) {
        reject();
        return;
    }
    m_ui.m_pWidget->GetRealPlayFunction()->ShowIvsAll(0, false);
}

void QMasterSlaveCalibrationFrame::firstStreamOccur(int result, long /*session*/, void* /*user*/)
{
    // The overlays are switched per play record, which the window only has once its stream runs: the
    // master's rules would cover the spots the operator marks.
    if (result == 0)
        m_ui.m_pWidget->GetRealPlayFunction()->ShowIvsAll(0, false);
}

void QMasterSlaveCalibrationFrame::streamTimeOut(long session, void* /*user*/)
{
    WndPlayInfo_t info;
    // The session is compared so that a late time-out of an earlier stream does not close a dialog
    // whose present stream is running.
    if (m_ui.m_pWidget->QueryWndPlayInfo(0, &info) != 0 || info.nSessionId != session)
        return;
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Failed to open the video"), kTimeOutButton);
    reject();
}

// The first-stream handler for the dome: once a picture runs, the mouse mode is put back on the
// window and the centre mark is placed. A failed start changes nothing here.
void QMasterSlaveCalibrationFrame::firstStreamOccur2(int result, long /*session*/, void* /*user*/)
{
    if (result != 0)
        return;
    // The digital zoom stays as the operator left it.
    m_steering->ReapplyMouseMode();
    m_steering->PlaceCentreMark();
}

// The centre mark is placed again because a new picture size can shift the picture inside its
// pane.
void QMasterSlaveCalibrationFrame::OnSgnPictureSize(int /*wnd*/, int /*width*/, int /*height*/)
{
    m_steering->PlaceCentreMark();
}

void QMasterSlaveCalibrationFrame::OnOpenVideoFailed()
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Failed to open video."), LXGUI::LXMessageBox::Ok);
    // The mouse mode is dropped before the dialog is told that the dome is lost, so the steering
    // is already out of it when OnSpeedDomeLost runs.
    m_steering->DropMouseMode();
    OnSpeedDomeLost();
}

// Both panes are asked each time, as either may show a channel of that device.
void QMasterSlaveCalibrationFrame::OnDeviceStatusChanged(qint64 deviceId, bool online)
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

// Screen coordinates, because PlaceMarker moves and clips the markers in them. The result goes
// stale when the dialog moves or resizes.
QRect QMasterSlaveCalibrationFrame::ScreenRectOf(const QWidget* pane)
{
    return QRect(pane->mapToGlobal(QPoint(0, 0)), pane->size());
}

// Returns the area the picture really covers in window 0. A 1920 x 1080 picture on an 800 x 600
// surface is shown 800 x 450, starting 75 below the top. While no picture size is known the whole
// surface is returned, and without a video area the rectangle is empty.
QRect QMasterSlaveCalibrationFrame::PictureRectOf(QRealPlayCtrl* pane) const
{
    QRect surface;
    QVideoPlayDlg* area = pane->GetVideoPlayDlg();
    if (area == nullptr || !area->GetWndRect(0, surface))
        return surface;
    WndPlayInfo_t info;
    int width = 0;
    int height = 0;
    Nexa::IRenderComponent* render = m_services.components.render;
    if (render == nullptr || pane->GetWndPlayInfo(0, &info) != 0 || info.nPlayPort == 0 ||
        render->GetPictureSize(info.nPlayPort, &width, &height) != 0 || width <= 0 || height <= 0)
        return surface;
    // The picture keeps its aspect and leaves bands beside it: markers are measured on the picture.
    QSize shown(width, height);
    shown.scale(surface.size(), Qt::KeepAspectRatio);
    return QRect(surface.left() + (surface.width() - shown.width()) / 2,
                 surface.top() + (surface.height() - shown.height()) / 2, shown.width(), shown.height());
}

void QMasterSlaveCalibrationFrame::PlaceMarker(QMasterSlaveCoverWidget* marker, QRealPlayCtrl* pane,
                                               const QPoint& point) const
{
    const QRect screen = ScreenRectOf(pane);
    const QRect picture = PictureRectOf(pane);
    // The bands beside the picture are taken as equal on both sides, which matches the centring in
    // PictureRectOf.
    const int offX = (screen.width() - picture.width()) / 2;
    const int offY = (screen.height() - picture.height()) / 2;
    // A zoomed master shows only part of its picture, spread over the whole pane.
    const QRect shown = pane == m_ui.m_pWidget ? MasterShownPart() : m_rcCoordinate;
    // The point becomes a share of the part shown. With x from 2048 and a width of 4096, point
    // 4096 gives 0.5, the middle of the picture. A share below 0 or above 1 lies outside the
    // visible part.
    const double fx = double(point.x() - shown.x()) / shown.width();
    const double fy = double(point.y() - shown.y()) / shown.height();
    // Half the marker's size is taken off so that its centre, not its corner, sits on the point.
    const int x = int(screen.x() + offX + picture.width() * fx - marker->width() / 2);
    const int y = int(screen.y() + offY + picture.height() * fy - marker->height() / 2);
    marker->move(x, y);
    const QRect onScreen(marker->pos(), marker->size());
    // Clips the marker to its pane. One reaching 10 pixels past the left edge gets a display
    // rectangle starting at 10 in its own coordinates, and one wholly outside gets an empty
    // rectangle. The bound rectangle has to be current before this runs.
    const QRect visible = onScreen & marker->GetBoundRect();
    marker->SetDisplayRect(QRect(visible.topLeft() - marker->pos(), visible.size()));
}

// The marker is not yet at its point: PlaceMarker does that and relies on the bound rectangle set
// here. DeleteMarkers frees what the two maps hold, so the caller has to enter the marker in one
// of them.
QMasterSlaveCoverWidget* QMasterSlaveCalibrationFrame::NewMarker(QRealPlayCtrl* pane, int colour) const
{
    auto* marker = new QMasterSlaveCoverWidget(pane);
    marker->SetColor(PlanColor(colour));
    marker->resize(kMarkerSize, kMarkerSize);
    marker->SetCoordinateRect(m_rcCoordinate);
    marker->SetBoundRect(ScreenRectOf(pane));
    return marker;
}

// The maps are emptied along with the deletes, since the move, resize and close handlers walk them
// and would otherwise use freed markers.
void QMasterSlaveCalibrationFrame::DeleteMarkers()
{
    for (QMasterSlaveCoverWidget* marker : m_mapMasterCover)
        delete marker;
    m_mapMasterCover.clear();
    for (QMasterSlaveCoverWidget* marker : m_mapSlaveCover)
        delete marker;
    m_mapSlaveCover.clear();
}

// Column 1 holds the master point and column 2 the dome point. The maps are keyed by item rather
// than row, so a marker stays with its item when rows shift. A cell without a marker gives null.
QMasterSlaveCoverWidget* QMasterSlaveCalibrationFrame::MasterMarkerOfRow(int row) const
{
    return m_mapMasterCover.value(m_ui.tableWidget->item(row, 1), nullptr);
}

QMasterSlaveCoverWidget* QMasterSlaveCalibrationFrame::SlaveMarkerOfRow(int row) const
{
    return m_mapSlaveCover.value(m_ui.tableWidget->item(row, 2), nullptr);
}

// Bound rectangles are in screen coordinates, so each move of the dialog makes the old ones wrong
// for clipping.
void QMasterSlaveCalibrationFrame::moveEvent(QMoveEvent* event)
{
    LXCustomDialog::moveEvent(event);
    const QRect master = ScreenRectOf(m_ui.m_pWidget);
    for (QMasterSlaveCoverWidget* marker : m_mapMasterCover)
        marker->SetBoundRect(master);
    const QRect dome = ScreenRectOf(m_ui.widget_ptzview);
    for (QMasterSlaveCoverWidget* marker : m_mapSlaveCover)
        marker->SetBoundRect(dome);
}

void QMasterSlaveCalibrationFrame::PlaceMarkers(const QMap<QTableWidgetItem*, QMasterSlaveCoverWidget*>& markers,
                                                QRealPlayCtrl* pane)
{
    const QRect bound = ScreenRectOf(pane);
    for (auto it = markers.constBegin(); it != markers.constEnd(); ++it) {
        if (it.key() == nullptr || it.value() == nullptr)
            continue;
        // Set before placing, because PlaceMarker clips against it.
        it.value()->SetBoundRect(bound);
        PlaceMarker(it.value(), pane, it.key()->data(kMarkerPointRole).toPoint());
    }
}

void QMasterSlaveCalibrationFrame::RefreshMasterMarkers()
{
    PlaceMarkers(m_mapMasterCover, m_ui.m_pWidget);
}

// Fixes the frame that master points are measured in: the part of the picture shown at this
// moment, or the whole picture. Later zooming is then expressed relative to that frame, so this
// should be called when the meaning of the points changes, not on every zoom.
void QMasterSlaveCalibrationFrame::FrameMasterPoints(bool onShownPart)
{
    m_masterPointFrame = onShownPart ? ShownPictureOf(m_ui.m_pWidget) : m_rcCoordinate;
}

// Expresses the part now shown in units of the point frame. For a frame at x 2048 with width 4096
// and a shown part at x 3072 with width 2048, the result starts at 2048 and is 4096 wide. An empty
// frame or shown part falls back to the full coordinate rectangle, which also keeps the divisions
// from dividing by zero.
QRect QMasterSlaveCalibrationFrame::MasterShownPart() const
{
    const QRect shown = ShownPictureOf(m_ui.m_pWidget);
    const QRect& frame = m_masterPointFrame;
    if (frame.width() <= 0 || frame.height() <= 0 || shown.width() <= 0 || shown.height() <= 0)
        return m_rcCoordinate;
    return QRect(int((qint64(shown.x()) - frame.x()) * kScale / frame.width()),
                 int((qint64(shown.y()) - frame.y()) * kScale / frame.height()),
                 int(qint64(shown.width()) * kScale / frame.width()),
                 int(qint64(shown.height()) * kScale / frame.height()));
}

void QMasterSlaveCalibrationFrame::resizeEvent(QResizeEvent* event)
{
    LXCustomDialog::resizeEvent(event);
    RefreshMasterMarkers();
    // Dome markers are put back only until a configuration is loaded; master markers follow every
    // resize.
    if (!m_bConfigLoaded)
        PlaceMarkers(m_mapSlaveCover, m_ui.widget_ptzview);
    if (m_pWait != nullptr)
        m_pWait->setGeometry(rect());
}

void QMasterSlaveCalibrationFrame::closeEvent(QCloseEvent* event)
{
    // Markers are hidden, not deleted, so the maps stay valid until the destructor frees them.
    for (QMasterSlaveCoverWidget* marker : m_mapMasterCover)
        marker->hide();
    for (QMasterSlaveCoverWidget* marker : m_mapSlaveCover)
        marker->hide();
    LXCustomDialog::closeEvent(event);
}

// Turns a reading over the whole window into a point on the picture, the reverse of the mapping in
// PlaceMarker. If the window geometry or picture area is not available, the reading is used as it
// is.
QPoint QMasterSlaveCalibrationFrame::PicturePoint(QRealPlayCtrl* pane, const QPoint& pos) const
{
    QRect geometry;
    QVideoPlayDlg* area = pane->GetVideoPlayDlg();
    const QRect display = PictureRectOf(pane);
    double x = pos.x();
    double y = pos.y();
    if (area != nullptr && area->GetWndGeometry(0, geometry) && display.width() > 0 && display.height() > 0) {
        const qint64 W = geometry.width();
        const qint64 H = geometry.height();
        const double w = display.width();
        const double h = display.height();
        // Goes to pixels, takes off the band and scales to the picture. In an 800 x 600 window
        // with a picture 450 high, a y of 2048 is pixel 150, less the 75 band is 75, which gives
        // 1365. A reading on the upper band comes out negative.
        x = (double(W * pos.x()) / 8192.0 - double(W - display.width()) / 2.0) * 8192.0 / w;
        y = (double(H * pos.y()) / 8192.0 - double(H - display.height()) / 2.0) * 8192.0 / h;
    }
    // Over a zoomed master the reading is on the part shown: the point is told on the whole picture.
    if (pane == m_ui.m_pWidget) {
        const QRect shown = MasterShownPart();
        // With the shown part at x 2048 and 4096 wide, a reading of 1024 becomes 2560 on the
        // whole.
        x = shown.x() + x * shown.width() / 8192.0;
        y = shown.y() + y * shown.height() / 8192.0;
    }
    return QPoint(int(x), int(y));
}

// The marker has to be placed before this call, since its present left and top are stored with the
// point as x$y$left$top.
void QMasterSlaveCalibrationFrame::UpdateItem(QTableWidgetItem* item, const QPoint& point, const QWidget* marker)
{
    item->setData(Qt::UserRole, QStringLiteral("%1$%2$%3$%4")
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(marker->geometry().left())
                                    .arg(marker->geometry().top()));
    // The bare point is kept separately because the pixel position goes stale on a resize, while
    // PlaceMarkers can work out a new one from this.
    item->setData(kMarkerPointRole, point);
    item->setText(PointText(point.x(), point.y()));
}

void QMasterSlaveCalibrationFrame::ResetDomeVideo()
{
    QRealPlayCtrl* dome = m_ui.widget_ptzview;
    WndPlayInfo_t info;
    // The play record is read and written back as a whole, so clearing the two mouse flags leaves
    // its other fields as they were. This happens before the videos are closed, while the record
    // still describes the window.
    const bool hasRecord = dome->GetWndPlayInfo(0, &info) == 0;
    dome->SetWndMouseMode(0, false, m_steering->Is3DMode());
    if (hasRecord) {
        info.bMousePtz = 0;
        info.b3DPosition = 0;
        dome->SetWndPlayInfo(0, info);
    }
    m_steering->ResetDigitalZoom();
    dome->CloseAllVideo();
}

