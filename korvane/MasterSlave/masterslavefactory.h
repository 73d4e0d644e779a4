#pragma once

#include <string>

#include "MasterSlave/qmasterslavecalibrationframe.h"

class QWidget;
namespace LXGUI {
class LXCustomDialog;
}

// Turns a master-slave kind (0 and 1 masters with separate domes, 2 and 3 the Vantor masters, 4 the global
// camera, 5 the multi-sensor master) into its dialog. The live-view right bar makes one factory per request
// and deletes it at once; the dialogs it made outlive it.
class MasterSlaveFactory
{
public:
    // The right bar deletes its factories through this base.
    virtual ~MasterSlaveFactory() = default;
    virtual void ShowConfigDlg(int kind, const std::string& masterChannelId, QWidget* parent);
    virtual LXGUI::LXCustomDialog* CreateTrackDlg(int kind, QWidget* parent);
};

// Runs the calibration dialog of the kind modally, over the services given.
class MasterSlaveFactoryCfg : public MasterSlaveFactory
{
public:
    explicit MasterSlaveFactoryCfg(const QMasterSlaveCalibrationFrame::Services& services);
    void ShowConfigDlg(int kind, const std::string& masterChannelId, QWidget* parent) override;
    ~MasterSlaveFactoryCfg() override = default;

private:
    QMasterSlaveCalibrationFrame::Services m_services;
};

// Creates the tracking dialog of the kind, with the parent as its Qt parent, and keeps the last one made
// (not owned).
class MasterSlaveFactoryTrack : public MasterSlaveFactory
{
public:
    LXGUI::LXCustomDialog* CreateTrackDlg(int kind, QWidget* parent) override;
    ~MasterSlaveFactoryTrack() override = default;

private:
    LXGUI::LXCustomDialog* m_pTrackDlg = nullptr;
};
