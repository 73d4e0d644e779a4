#include "MasterSlave/masterslavefactory.h"

#include <QCoreApplication>

#include "MasterSlave/qmasterslavecfgdlgcommnew.h"
#include "MasterSlave/qmasterslavetrackdlg.h"
#include "MasterSlave/qmasterslavetrackdlgglobalcamera.h"
#include "MasterSlave/qmasterslavetrackdlgmultisensor.h"
#include "lxgui/lxmessagebox.h"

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
    if (kind == 1) {
        QMasterSlaveCfgDlgCommNew dialog(masterChannelId, m_services, parent);
        dialog.exec();
        return;
    }
    if (kind != 0 && kind != 5)
        return;
    // The older and multi-sensor calibration dialogs come with their own pages.
    LXGUI::LXMessageBox::ShowInformation(parent, QCoreApplication::translate("MasterSlaveFactory", "Prompt"),
                                         QCoreApplication::translate("MasterSlaveFactory", "Not available yet."));
}

LXGUI::LXCustomDialog* MasterSlaveFactoryTrack::CreateTrackDlg(int kind, QWidget* parent)
{
    // Compared unsigned: a negative kind is no kind.
    if (unsigned(kind) > 5u)
        return m_pTrackDlg;
    // Kinds 0 and 1 track from a stored configuration in the base dialog, the multi-sensor kind 5 in its own;
    // the global camera (4) starts from a channel alone. Kinds 2 and 3 start from a channel too, in windows
    // of their own that are not built yet: a base dialog could not start for them, so none is made.
    if (kind == 4)
        return m_pTrackDlg = new QMasterSlaveTrackDlgGlobalCamera(parent);
    if (kind == 5)
        return m_pTrackDlg = new QMasterSlaveTrackDlgMultiSensor(parent);
    if (kind >= 2 && kind <= 3)
        return nullptr;
    m_pTrackDlg = new QMasterSlaveTrackDlg(parent);
    return m_pTrackDlg;
}
