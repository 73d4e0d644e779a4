#include "MasterSlave/qmasterslavetrackdlgvantorone.h"

#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"

namespace {
// Shared by every open dialog of this class (GUI thread only).
MasterSlaveTrackMarks s_marks;
} // namespace

QMasterSlaveTrackDlgVantorOne::QMasterSlaveTrackDlgVantorOne(QWidget* parent) : QMasterSlaveTrackDlgVantor(parent) {}

MasterSlaveTrackMarks& QMasterSlaveTrackDlgVantorOne::Marks() const
{
    return s_marks;
}

void QMasterSlaveTrackDlgVantorOne::OpenChannels(const std::string& channel0, const std::string& channel1)
{
    QRealPlayCtrl* play = PlayCtrl();
    QRealPlayFunction* engine = Engine();
    play->OpenVideo(1, channel1.c_str(), 1, 0, true, false, true, -1, -1);
    if (engine != nullptr)
        engine->SetWndDragEnable(0, false);
    play->SetWndLinkMode(1, true, true);
    play->OpenVideo(2, channel0.c_str(), 1, 1, true, false, true, -1, -1);
    if (engine != nullptr)
        engine->SetWndDragEnable(1, false);
    // Both windows start with range selection and a frame; window 1 keeps it until it becomes current.
    play->SetWndLinkMode(0, true, true);
}
