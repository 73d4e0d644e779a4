#include "MasterSlave/masterslavefactory.h"

#include <QCoreApplication>

#include "MasterSlave/qmasterslavecfgdlgcomm.h"
#include "MasterSlave/qmasterslavecfgdlgcommnew.h"
#include "MasterSlave/qmasterslavetrackdlg.h"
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
    if (kind != 5)
        return;
    // The multi-sensor calibration dialog comes with its own pages.
    LXGUI::LXMessageBox::ShowInformation(parent, QCoreApplication::translate("MasterSlaveFactory", "Prompt"),
                                         QCoreApplication::translate("MasterSlaveFactory", "Not available yet."));
}

LXGUI::LXCustomDialog* MasterSlaveFactoryTrack::CreateTrackDlg(int kind, QWidget* parent)
{
    // Compared unsigned: a negative kind is no kind.
    if (unsigned(kind) > 5u)
        return m_pTrackDlg;
    // Kinds 0, 1 and the multi-sensor kind 5 track from a stored configuration in the base dialog. Kinds 2 to 4
    // start from a channel alone, in windows of their own that are not built yet: a base dialog could not
    // start for them, so none is made.
    if (kind >= 2 && kind <= 4)
        return nullptr;
    m_pTrackDlg = new QMasterSlaveTrackDlg(parent);
    return m_pTrackDlg;
}
