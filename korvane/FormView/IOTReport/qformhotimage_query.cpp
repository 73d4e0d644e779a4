// The heat-map query: scene picture, heat-map grid, composition, display and export.
#include <cstring>
#include <vector>

#include <QDebug>
#include <QFile>


#include "FormView/IOTReport/cheatmaprender.h"
#include "FormView/IOTReport/inttostdstring.h"
#include "FormView/IOTReport/qformhotimage.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "System/qsystem.h"
#include "View/Common/asksavefilepath.h"
#include "View/Common/exportfailuretext.h"
#include "View/Common/picturesfolder.h"
#include "View/Common/saveimagewhole.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkheatmapmsg.h"
#include "ui_qformhotimage.h"
#include "wkl/dcharsetconv.h"

namespace {
// Runs a heat-map query from the button to the exported picture. OnQuery checks the times, asks
// for a snapshot and raises m_bQuerying; the snapshot event comes back through NotifyEvent and a
// signal to OnQueryHeatMap, which loads the scene and asks the SDK for the grid. The answer leaves
// the SDK's thread as a signal, OnHeatMapGrid composes the grid over the scene, and OnQueryFinish
// ends the wait. These steps share m_imgBackground: first it is the scene, later the composed
// picture, which is also saved to HotImagePath for display and export.
const int kPathBuffer = 1600;

enum QueryResult : int {
    ResultComposed = 0,
    ResultFailed = 1,
    ResultAllZero = 2,
    ResultNoRecords = 3,
    ResultNoRight = 4,
};

// ResultComposed, like a code outside the enum, gives an empty text; OnQueryFinish asks for a text
// just for the other four.
QString ResultMessage(int code)
{
    switch (code) {
    case ResultFailed:
        return QObject::tr("Query data failed!");
    case ResultAllZero:
        return QObject::tr("No hot image data!");
    case ResultNoRecords:
        return QObject::tr("No matching records!");
    case ResultNoRight:
        return QObject::tr("Unauthorized!");
    default:
        return QString();
    }
}
} // namespace

void QFormHotImage::OnQuery()
{
    if (!CheckQueryTime())
        return;
    if (m_llSelectedId == 0) {
        Notify(QString(), tr("Please select channel first."));
        return;
    }
    ShowDefaultPic(QSystem::ProgramDir() + QStringLiteral("/Skin/theme1/FormView/default_hot.png"));
    MeridLogic::IDevConfigManager* pictures = m_services.devConfig;
    if (m_bDeviceSelected) {
        // The text ends in the channel number, which is 0 for a whole device; in the other branch
        // channel 3 of device 12 gives 12$1$0$3.
        m_strChannelId = Int64ToStdString(m_llSelectedId) + "$1$0$0";
        if (pictures != nullptr)
            pictures->RequestSnapshot(m_llSelectedId, 0);
    } else {
        MeridLogic::ChannelRecord record;
        if (m_services.devices != nullptr && m_services.devices->GetChannel(m_llSelectedId, record) == 0) {
            m_strChannelId = Int64ToStdString(record.m_deviceId) + "$1$0$" + IntToStdString(record.m_number);
            if (pictures != nullptr)
                pictures->RequestSnapshot(record.m_deviceId, record.m_number);
        }
    }
    m_bQuerying = true;
    m_pWaitingWidget->StartWaiting();
}

bool QFormHotImage::CheckQueryTime()
{
    const QDate begin = ui->cmbDateTime->property("dateBegin").toDate();
    const QDate end = ui->cmbDateTime->property("dateEnd").toDate();
    // Both end days count: the 1st to the 7th gives 6 and passes, the 1st to the 8th gives 7 and
    // is refused.
    if (begin.daysTo(end) >= 7) {
        Notify(QString(), tr("Query time is max seven days"));
        return false;
    }
    QTime from = ui->cmbTimeFrom->currentData().toTime();
    QTime to = ui->cmbTimeTo->currentData().toTime();
    // Over several days the chosen hours are dropped and whole days are queried. Without this,
    // 18:00 to 6:00 across two days would fail the next test.
    if (begin.daysTo(end) > 0) {
        from = QTime(0, 0, 0, 0);
        to = QTime(23, 59, 59, 999);
    }
    if (from > to) {
        Notify(QString(), tr("Begin time can not exceed end time."));
        return false;
    }
    m_dtBegin = QDateTime(begin, from, Qt::LocalTime);
    m_dtEnd = QDateTime(end, to, Qt::LocalTime);
    return true;
}

void QFormHotImage::ShowDefaultPic(const QString& path)
{
    if (path.isEmpty())
        return;
    // The picture is loaded before a widget is touched, so a missing file leaves the page as it
    // was.
    QPixmap picture;
    if (!picture.load(path))
        return;
    ui->pRealPlayCtrl->GetVideoPlayDlg()->SetWndPixmap(0, QPixmap(), false);
    ui->wgtExport->hide();
    ui->Pic->show();
    ui->Pic->setPixmap(picture.scaled(ui->Pic->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Passes on a snapshot of the selected device and drops other events and other devices' snapshots.
// The result is 0 in every case, so the caller cannot tell whether the event was used.
int QFormHotImage::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr || event->m_eventId != MeridLogic::EventSnapshotTaken)
        return 0;
    const auto* snapshot = static_cast<const MeridLogic::SnapshotEvent*>(event);
    qDebug("QFormHotImage::NotifyEvent %lld\n", static_cast<long long>(snapshot->m_deviceId));
    if (SelectedDeviceId() != snapshot->m_deviceId)
        return 0;
    std::vector<char> buffer(kPathBuffer, '\0');
    wkl::DCharsetConv conv(wkl::DCharsetConv::CP_UTF8, wkl::DCharsetConv::CP_UTF16LE);
    // SetCP replaces the UTF-16 target given to the constructor, so that the UTF-8 path becomes
    // local 8-bit text as fromLocal8Bit expects. The zeroed buffer ends a shorter path.
    conv.SetCP(wkl::DCharsetConv::CP_UTF8, wkl::DCharsetConv::CP_MBCS);
    conv.Conv(snapshot->m_picturePath.c_str(), int(snapshot->m_picturePath.size()), buffer.data(), kPathBuffer);
    emit SignalQueryHeatMap(QString::fromLocal8Bit(buffer.data()));
    return 0;
}

void QFormHotImage::OnQueryHeatMap(QString strPath)
{
    // A snapshot may arrive while no query runs; without this test it would overwrite the composed
    // picture and start a heat-map query nobody asked for.
    if (!m_bQuerying)
        return;
    if (m_imgBackground.load(strPath)) {
        m_imgBackground = m_imgBackground.convertToFormat(QImage::Format_RGB32)
                              .scaled(ui->pRealPlayCtrl->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        // A scene that cannot be loaded does not stop the query: with a null image OnHeatMapGrid
        // composes over its zeroed, black buffer.
        m_imgBackground = QImage();
    }
    if (!m_strChannelId.empty() && m_pIntelligent != nullptr)
        m_pIntelligent->QueryHeatMapData(m_strChannelId.c_str(), m_dtBegin.toTime_t(), m_dtEnd.toTime_t());
}

// Static entry for the SDK, which hands the page back as user. Message types other than heat-map
// data are ignored with 0; -1 is returned for a null argument.
int QFormHotImage::HeatMapDataCallback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    if (message == nullptr || user == nullptr)
        return -1;
    if (message->nMsgType == OrbSdk::ORBSDK_MSG_HEATMAP_DATA)
        static_cast<QFormHotImage*>(user)->DealHeatMapResult(message);
    return 0;
}

void QFormHotImage::DealHeatMapResult(OrbSdk::ORBSDKCBMessage* message)
{
    // The SDK's thread: only the message is read here. The grid is copied into the queued signal and the
    // picture is composed on the GUI thread, which alone touches the background and the widgets.
    const auto* result = static_cast<const OrbSdk::QueryHeatMapDataMsg*>(message);
    // The missing right is tested first because the next test turns any other non-zero result into
    // a plain failure.
    if (result->nResult == OrbSdk::kHeatMapNoRight) {
        emit SignalQueryFinish(ResultNoRight);
        return;
    }
    if (result->nResult != 0) {
        emit SignalQueryFinish(ResultFailed);
        return;
    }
    if (result->nWidth == 0 || result->nHeight == 0 || result->pGrid == nullptr) {
        emit SignalQueryFinish(ResultNoRecords);
        return;
    }
    const size_t cells = size_t(result->nWidth) * size_t(result->nHeight);
    const unsigned char* grid = result->pGrid;
    bool anyHeat = false;
    // One non-zero cell is enough, so the scan stops there; a grid without heat is reported
    // instead of drawn.
    for (size_t i = 0; i < cells && !anyHeat; ++i)
        anyHeat = grid[i] != 0;
    if (!anyHeat) {
        emit SignalQueryFinish(ResultAllZero);
        return;
    }
    emit SignalHeatMapGrid(QByteArray(reinterpret_cast<const char*>(grid), int(cells)), int(result->nWidth),
                           int(result->nHeight));
}

// The area may have been resized between the arrival of the scene and that of the grid, so the
// scene is fitted again to the present size. A null scene stays null.
QImage QFormHotImage::BackgroundAtAreaSize() const
{
    const QSize area = ui->pRealPlayCtrl->size();
    if (m_imgBackground.isNull() || m_imgBackground.size() == area)
        return m_imgBackground;
    return m_imgBackground.convertToFormat(QImage::Format_RGB32)
        .scaled(area, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void QFormHotImage::OnHeatMapGrid(QByteArray grid, int width, int height)
{
    const int areaWidth = ui->pRealPlayCtrl->width();
    const int areaHeight = ui->pRealPlayCtrl->height();
    // RGB32 takes four bytes a pixel and its rows need no padding, so a 400 by 300 area takes
    // 480000 bytes and the scene can be copied in one block.
    const size_t bytes = size_t(areaWidth) * size_t(areaHeight) * 4;
    std::vector<unsigned char> buffer(bytes, 0);
    const QImage background = BackgroundAtAreaSize();
    if (!background.isNull() && size_t(background.sizeInBytes()) <= bytes)
        std::memcpy(buffer.data(), background.constBits(), size_t(background.sizeInBytes()));
    m_pHeatMapRender->Render(reinterpret_cast<unsigned char*>(grid.data()), width, height, buffer.data(), areaWidth,
                             areaHeight);
    // A QImage built on a foreign buffer does not own it; copy() takes the pixels over before the
    // vector is freed at the end of this method.
    m_imgBackground = QImage(buffer.data(), areaWidth, areaHeight, areaWidth * 4, QImage::Format_RGB32).copy();
    QString path;
    // A failed save skips the display, but the finish signal still goes out, since it is what ends
    // the wait.
    if (SaveHotImage(path))
        emit SignalShowBackgroundPic(path);
    emit SignalQueryFinish(ResultComposed);
}

// The path is filled in before the write, so a caller must go by the return value and not by a
// non-empty path.
bool QFormHotImage::SaveHotImage(QString& path)
{
    if (m_imgBackground.isNull())
        return false;
    // The old picture goes first: should the new one not be written, no export takes the old one for it.
    path = HotImagePath();
    QFile::remove(path);
    return SaveImageWhole(m_imgBackground, path);
}

void QFormHotImage::OnShowBackgroundPic(QString strPicFilePath)
{
    if (strPicFilePath.isEmpty())
        return;
    QImage picture;
    if (!picture.load(strPicFilePath))
        return;
    ui->wgtExport->show();
    ui->Pic->hide();
    // The picture was saved at the size the area had when it was composed, so this scaling matters
    // once the area has changed.
    const QImage shown =
        picture.scaled(ui->pRealPlayCtrl->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    ui->pRealPlayCtrl->GetVideoPlayDlg()->SetWndPixmap(0, QPixmap::fromImage(shown), true);
    update();
}

// For a known code the wait stops, and a notice follows unless a picture was composed. The flag
// drops for whatever code came, after which OnQueryHeatMap ignores snapshots until the next
// OnQuery.
void QFormHotImage::OnQueryFinish(int iRet)
{
    if (iRet >= ResultComposed && iRet <= ResultNoRight) {
        m_pWaitingWidget->StopWaiting(true);
        if (iRet != ResultComposed)
            Notify(QObject::tr("Prompt"), ResultMessage(iRet));
    }
    m_bQuerying = false;
}

void QFormHotImage::OnExport()
{
    const QString suggested = ProposedPicturesFolder() + QStringLiteral("/")
                              + tr("HotImage") + QStringLiteral(".bmp");
    const QString path = AskSaveFilePath(this, tr("Save Hot Image"), suggested, tr("Images (*.bmp *.png *.jpg)"));
    if (path.isEmpty() || m_imgBackground.isNull())
        return;
    // Reading the saved file back exports the last composed picture even when the member holds
    // just the scene of a later query without records. If that file was removed and not rewritten,
    // nothing is exported.
    if (!m_imgBackground.load(HotImagePath()))
        return;
    auto* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    QString error;
    if (SaveImageWhole(m_imgBackground, path, &error))
        notify->AddFileNotification(QObject::tr("Export successfully!"), path);
    else
        notify->AddFileNotification(ExportFailureText::Text(tr("Export failed!"), path, error), path);
}
