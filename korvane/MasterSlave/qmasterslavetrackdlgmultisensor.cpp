#include "MasterSlave/qmasterslavetrackdlgmultisensor.h"

#include <QRect>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"

namespace {
// Shared by every multi-sensor dialog (GUI thread only).
MasterSlaveTrackMarks s_marks;
} // namespace

QMasterSlaveTrackDlgMultiSensor::QMasterSlaveTrackDlgMultiSensor(QWidget* parent) : QMasterSlaveTrackDlg(parent) {}

MasterSlaveTrackMarks& QMasterSlaveTrackDlgMultiSensor::Marks() const
{
    return s_marks;
}

int QMasterSlaveTrackDlgMultiSensor::MultiSensorSplitCode(const MasterSlaveInfo_t& info)
{
    if (info.scenenum == 0)
        return 1;
    if (info.scenenum == 1)
        return SplitCodeFor(info);
    return info.wideView != 0 ? 202 : 200;
}

int QMasterSlaveTrackDlgMultiSensor::HitTestAt(int port, const QPoint& press, const QSize& window)
{
    QRealPlayFunction* engine = Engine();
    if (engine->GetIvsDrawType(port) == 6)
        return engine->IvsHitTest(port, press.x() * 1024 / window.width(), press.y() * 1024 / window.height());
    return engine->IvsHitTest(port, press.x() * 8192 / window.width(), press.y() * 8192 / window.height());
}

void QMasterSlaveTrackDlgMultiSensor::MarkClickedObject(int port, int objectId, int k, int /*x*/, int /*y*/)
{
    QRect rect;
    PlayCtrl()->GetVideoPlayDlg()->GetWndRect(0, rect);
    const QPoint press = Marks().mouseStart;
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // The track line is drawn in the master's own scale, whatever the overlay's.
    MarkWithTrackLine(port, objectId, k, press.x() * 8192 / rect.width(), press.y() * 8192 / rect.height());
}
