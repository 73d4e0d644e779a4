#include "support/gatedoorstation.h"

#include <QDateTime>
#include <QDialog>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "sim/simframe.h"
#include "sim/simintercomhistory.h"
#include "sim/simsite.h"

namespace GateDoorStation {

bool GateLockOpen()
{
    int state = -1;
    bool open = false;
    return Sim::Site::Instance()->DoorState(kStationSerial, kGateLock, &state, &open) && open;
}

bool RemoteUnlockRecorded(qint64 fromMs, qint64 toMs)
{
    return RemoteUnlockRecorded(kStationSerial, fromMs, toMs);
}

bool RemoteUnlockRecorded(const char* serial, qint64 fromMs, qint64 toMs)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const Sim::IntercomUnlockRecord& record :
         Sim::IntercomHistory::Instance()->Unlocks(serial, now, fromMs, toMs)) {
        if (record.unlockType == 1 && record.success)
            return true;
    }
    return false;
}

bool ShowsStationPicture(QDialog* dialog)
{
    return ShowsStationPicture(dialog, kStationSerial);
}

bool ShowsStationPicture(QDialog* dialog, const char* serial)
{
    auto* area = dialog->findChild<QRealPlayCtrl*>(QStringLiteral("wgtRealPlayCtrl"));
    WndPlayInfo_t record;
    if (area == nullptr || area->GetWndPlayInfo(0, &record) != 0 || record.nState != 1)
        return false;
    auto* surface = reinterpret_cast<QWidget*>(quintptr(area->GetVideoPlayDlg()->GetWndHandle(0)));
    Sim::FrameTag tag;
    return surface != nullptr && surface->isVisible() && Sim::DecodeFrameTag(surface->grab().toImage(), &tag) &&
           tag.deviceHash == Sim::DeviceHash(QString::fromLatin1(serial));
}

} // namespace GateDoorStation
