#include "MasterSlave/masterslavefactory.h"

#include "MasterSlave/qmasterslavecfgdlgcomm.h"
#include "MasterSlave/qmasterslavecfgdlgcommnew.h"
#include "MasterSlave/qmasterslavecfgdlgmultisensor.h"
#include "MasterSlave/qmasterslavetrackdlg.h"
#include "MasterSlave/qmasterslavetrackdlgglobalcamera.h"
#include "MasterSlave/qmasterslavetrackdlgmultisensor.h"
#include "MasterSlave/qmasterslavetrackdlgvantor.h"
#include "MasterSlave/qmasterslavetrackdlgvantorone.h"

void MasterSlaveFactory::ShowConfigDlg(int /*kind*/, const std::string& /*masterChannelId*/, QWidget* /*parent*/) {}

LXGUI::LXCustomDialog* MasterSlaveFactory::CreateTrackDlg(int /*kind*/, QWidget* /*parent*/)
{
    return nullptr;
}

MasterSlaveFactoryCfg::MasterSlaveFactoryCfg(const QMasterSlaveCalibrationFrame::Services& services)
    : m_services(services)
{
}

void MasterSlaveFactoryCfg::ShowConfigDlg(int kind, const std::string& masterChannelId, QWidget* parent)
{
    if (kind == 0) {
        QMasterSlaveCfgDlgComm dialog(masterChannelId, m_services, parent);
        dialog.exec();
        return;
    }
    if (kind == 1) {
        QMasterSlaveCfgDlgCommNew dialog(masterChannelId, m_services, parent);
        dialog.exec();
        return;
    }
    if (kind == 5) {
        QMasterSlaveCfgDlgMultiSensor dialog(masterChannelId, m_services, parent);
        dialog.exec();
    }
    // Every other kind has no calibration of its own.
}

LXGUI::LXCustomDialog* MasterSlaveFactoryTrack::CreateTrackDlg(int kind, QWidget* parent)
{
    // Compared unsigned: a negative kind is no kind.
    if (unsigned(kind) > 5u)
        return m_pTrackDlg;
    switch (kind) {
    case 2:
        // The Vantor line: kind 2 watches the dome's channel in the first window, kind 3 the panorama's.
        m_pTrackDlg = new QMasterSlaveTrackDlgVantorOne(parent);
        break;
    case 3:
        m_pTrackDlg = new QMasterSlaveTrackDlgVantor(parent);
        break;
    case 4:
        // The global camera starts from a channel alone: both its channels in a window of its own.
        m_pTrackDlg = new QMasterSlaveTrackDlgGlobalCamera(parent);
        break;
    case 5:
        m_pTrackDlg = new QMasterSlaveTrackDlgMultiSensor(parent);
        break;
    default:
        // Kinds 0 and 1 track from a stored configuration in the base dialog.
        m_pTrackDlg = new QMasterSlaveTrackDlg(parent);
        break;
    }
    return m_pTrackDlg;
}
