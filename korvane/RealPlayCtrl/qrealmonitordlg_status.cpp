// The live-view page follows its devices (offline, back online, deleted), shows a thermal camera's
// temperature where the operator clicked, and hands notifications and tips to the desktop notification.

#include "RealPlayCtrl/qrealmonitordlg.h"

#include <QDebug>
#include <QRect>

#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/sketraivsdraw.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkdefine.h"
#include "qtalclientapp.h"

namespace {

const int kThermalDeviceType = 18;
const int kThermalRecorderType = 3;
const int kTemperatureScale = 8192;
const int kTemperatureTextStyle = 7;
const int kTemperatureColour = 0x00FF00;
const int kCloseOffline = 2;
const int kCloseRemoved = 0;

// The first "$" field of a channel identifier names its device.
bool IsOfDevice(const std::string& channelId, const QByteArray& deviceId)
{
    const size_t end = channelId.find('$');
    return channelId.compare(0, end, deviceId.constData()) == 0;
}

} // namespace

int QRealMonitorDlg::TemperatureCallback(int /*reserved*/, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    if (message == nullptr || user == nullptr)
        return -1;
    if (message->nMsgType != OrbSdk::ORBSDK_MSG_POINT_TEMPERATURE || message->nResult != 0)
        return 0;
    const auto* answer = dynamic_cast<const OrbSdk::ORBSDKTemperatureMsg*>(message);
    if (answer == nullptr)
        return 0;
    auto* page = static_cast<QRealMonitorDlg*>(user);
    emit page->SignalQueryTemperFinished(answer->nDeviceID, answer->nChannel, answer->nX, answer->nY,
                                         answer->fTemperature, answer->nUnit);
    return 0;
}

int QRealMonitorDlg::QueryClickTemperature(int wnd, int x, int y)
{
    if (m_playCtrl == nullptr || m_thermal == nullptr)
        return -1;
    WndPlayInfo_t record;
    if (m_playCtrl->GetWndPlayInfo(wnd, &record) != 0 || record.nState != 1)
        return -1;
    const QString channelId = QString::fromStdString(record.strCameraId);
    const int channel = channelId.section(QLatin1Char('$'), 3, 3).toInt();
    const qint64 deviceId = channelId.section(QLatin1Char('$'), 0, 0).toLongLong();
    if (channel < 0)
        return -1;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    const int type = devices != nullptr ? devices->GetDeviceType(deviceId) : -1;
    if (type != kThermalDeviceType && type != kThermalRecorderType)
        return -1;
    QRect rect;
    if (!m_playCtrl->GetVideoPlayDlg()->GetWndRect(wnd, rect))
        return -1;
    const int width = rect.width();
    const int height = rect.height();
    if (width <= 0 || height <= 0 || x < 0 || x > width || y < 0 || y > height)
        return -1;
    const int nx = int(float(x) * float(kTemperatureScale) / float(width) + 0.5f);
    const int ny = int(float(y) * float(kTemperatureScale) / float(height) + 0.5f);
    m_temperClickPoints[QByteArray::fromStdString(record.strCameraId)] = QPoint(x, y);
    return m_thermal->QueryPointTemperature(deviceId, channel, nx, ny);
}

void QRealMonitorDlg::OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline)
{
    if (m_playCtrl == nullptr)
        return;
    const QByteArray deviceId = QByteArray::number(qint64(iUniqueID));
    if (bOnline) {
        m_playCtrl->ReopenVideoByDevID(deviceId.constData());
        return;
    }
    int selected = -1;
    m_playCtrl->GetSelectedWnd(&selected, nullptr);
    bool selectedOfDevice = false;
    for (int wnd = 0; wnd < MaxWindows; ++wnd) {
        WndPlayInfo_t record;
        if (m_playCtrl->GetWndPlayInfo(wnd, &record) != 0 || record.strCameraId.empty() ||
            !IsOfDevice(record.strCameraId, deviceId))
            continue;
        StopLocalRecord(wnd);
        if (m_rightBar != nullptr) {
            m_rightBar->SetPtzChannel(wnd, record.strCameraId.c_str(), true);
            if (!m_embedded) {
                m_rightBar->ResetPtzPositioning();
                m_rightBar->ResetPtzMouseControl();
            }
        }
        if (wnd == selected)
            selectedOfDevice = true;
    }
    m_playCtrl->CloseVideoByDevID(deviceId.constData(), kCloseOffline);
    if (selectedOfDevice && m_rightBar != nullptr)
        m_rightBar->UpdatePTZArea();
}

void QRealMonitorDlg::OnDeviceRemove(int64_t iUniqueID)
{
    if (m_playCtrl == nullptr)
        return;
    const QByteArray deviceId = QByteArray::number(qint64(iUniqueID));
    for (int wnd = 0; wnd < MaxWindows; ++wnd) {
        WndPlayInfo_t record;
        if (m_playCtrl->GetWndPlayInfo(wnd, &record) == 0 && !record.strCameraId.empty() &&
            IsOfDevice(record.strCameraId, deviceId))
            StopLocalRecord(wnd);
    }
    if (m_rightBar != nullptr)
        m_rightBar->UpdatePTZArea();
    // An embedded page keeps its windows: its dialog decides what it shows.
    if (m_embedded)
        return;
    WndPlayInfo_t selected;
    if (m_rightBar != nullptr && m_playCtrl->GetSelectedWndPlayInfo(&selected) == 0 &&
        !selected.strCameraId.empty() && IsOfDevice(selected.strCameraId, deviceId)) {
        m_rightBar->ResetPtzPositioning();
        m_rightBar->ResetPtzMouseControl();
    }
    m_playCtrl->CloseVideoByDevID(deviceId.constData(), kCloseRemoved);
}

void QRealMonitorDlg::OnNotification(QString strTitle, QString strContext, int eType)
{
    TalClientApp().AddNotification(strTitle, strContext, eType);
}

void QRealMonitorDlg::OnQueryTemperFinished(int64_t iDevID, int iChnlID, int iX, int iY, float fTemper,
                                            int iTemperUnit)
{
    Q_UNUSED(iX);
    Q_UNUSED(iY);
    if (m_playCtrl == nullptr)
        return;
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    const QByteArray key = QByteArray::number(qint64(iDevID)) + "$1$0$" + QByteArray::number(iChnlID);
    const int count = m_playCtrl->GetWndCount();
    for (int wnd = 0; wnd < count; ++wnd) {
        WndPlayInfo_t record;
        if (m_playCtrl->GetWndPlayInfo(wnd, &record) != 0 || key != record.strCameraId.c_str())
            continue;
        QString text;
        const float offset = fTemper + 273.0f;
        // -273 stands for no reading.
        if (!(offset >= -0.00001f && offset < 0.00001f)) {
            if (iTemperUnit == OrbSdk::ORBSDK_TEMPERATURE_CELSIUS || iTemperUnit == OrbSdk::ORBSDK_TEMPERATURE_FAHRENHEIT)
                m_temperUnits[key] = iTemperUnit;
            const int unit = m_temperUnits.value(key, 0);
            QString word;
            if (unit == OrbSdk::ORBSDK_TEMPERATURE_CELSIUS)
                word = tr("Celsius");
            else if (unit == OrbSdk::ORBSDK_TEMPERATURE_FAHRENHEIT)
                word = tr("Fahrenheit");
            text = QString::number(double(fTemper), 'g', 6) + word;
            if (engine != nullptr)
                engine->SetWndTemperature(wnd, fTemper);
        }
        const auto point = m_temperClickPoints.constFind(key);
        if (point == m_temperClickPoints.constEnd() || engine == nullptr)
            continue;
        Nexa::OverlayTextRecord overlay;
        overlay.x = point->x();
        overlay.y = point->y();
        overlay.style = kTemperatureTextStyle;
        overlay.text = text.toStdWString();
        overlay.colour = kTemperatureColour;
        overlay.flag1 = 1;
        overlay.flag2 = 1;
        engine->InputIvsDrawData(wnd, &overlay);
        qDebug() << "temper finished temper =" << text;
    }
}

void QRealMonitorDlg::OnShowTip(QString str)
{
    TalClientApp().AddNotification(tr("Prompt"), str, 1);
}
