#pragma once

#include <string>
#include <vector>

#include <QList>
#include <QMap>

#include "MasterSlave/qmasterslavecalibrationframe.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"

class PixmapButtonEx;
class QFrame;
class QLabel;
class QLineEdit;
class QRegExpValidator;
class QSpComBox;
class QTableWidgetItem;

// "Master Slave Config" of a master of master-slave kind 1: the master camera is calibrated against one
// speed dome. Page 0 holds the linked speed dome and the tracking parameters; NextStep opens page 1, where
// each calibration point is a marker on the master's picture and one on the dome's, completed by the dome's
// queried position, gathered in groups of 4 to 20 points. OK, from the second group on, hands the
// calibration to the master; when the master takes it, the master-slave store keeps it.
//
// Created on the caller's stack, run with exec() and destroyed when it returns.
class QMasterSlaveCfgDlgCommNew : public QMasterSlaveCalibrationFrame
{
    Q_OBJECT
public:
    static constexpr int kMaxPoints = 20;
    static constexpr int kMinPoints = 4;
    static constexpr int kGroupsShown = 10;

    QMasterSlaveCfgDlgCommNew(const std::string& masterChannelId, const Services& services, QWidget* parent = nullptr);
    ~QMasterSlaveCfgDlgCommNew() override;

    // Confirms (true) or gives up (false) the pending point; false after every confirmation attempt.
    bool FinishLinkPoint(bool accept);
    void UpdateTipText();
    bool ShowStoredGroup();
    void SaveLinkConfig();
    const std::vector<SlaveInfo_t>& Slaves() const { return m_vecSlave; }
    const MasterSlavePointPair_t& CurrentGroup() const { return m_curGroup; }
    int CurrentGroupIndex() const { return m_nCurGroupIndex; }
    int SceneNum() const { return m_nSceneNum; }
    bool ConfigLoaded() const { return m_bConfigLoaded; }
    int TipKind() const { return m_nTipKind; }

public slots:
    void OnAddLinkPlan() override;
    void OnDeleteLinkPlan() override;
    void OnSetPlan() override;
    void OnSavePlan() override;
    void OnExpectedRate() override;
    void OnComboCurrentIndexChanged(int index) override;
    void OnHasMouseChange(bool inside) override;
    void OnCoverMoved(const QPoint& pos);
    void OnCoverMovedPtz(const QPoint& pos);
    void OnAccept() override;
    void OnSaveFinished(bool ok) override;
    void OnAddLinkPoint() override;
    void OnDeleteLinkPoint() override;
    void OnClearLinkPoint(bool silent = false) override;
    void OnLinkPointOK() override;
    void OnLinkPointCancel() override;
    void OnRollBackStateChanged(int state) override;
    void OnPresetComboChanged(int index) override;
    void OnNextArray();

protected:
    void OnSpeedDomeLost() override;

private:
    // Construction.
    void SetupCalibrationPage();
    void MakeConnections();
    void InitFromConfig();
    void DisableFixedParams();

    // Plan page.
    // The element of m_vecSlave at the list's current position; null when that position has none.
    SlaveInfo_t* SlaveAtListPosition();
    // The current speed dome's element by identifier (record equality with an id-only record).
    SlaveInfo_t* CurrentSlaveEntry();
    void ShowGroupCounter(int current, int total);
    // One table row per first-scene point of the slave's group m_nCurGroupIndex, each with its master
    // marker, read-only; the preset list shows the slave's preset. The rows added.
    int ShowGroupOf(const SlaveInfo_t& slave);

    // Calibration page.
    void SetOkEnabledFor(int points);

    std::vector<SlaveInfo_t> m_vecSlave;
    MasterSlaveInfo_t m_info;
    int m_nRole = 1;
    // The auto-tracking value of the configuration being edited: on for a new one, the stored value for a
    // stored one; the save writes it.
    bool m_bAutoTrack = true;
    int m_nSceneNum = 1;
    // Scene records of the master: left, top, right, bottom in 0..8192. The dialog asks for none; the
    // first scene's right edge defaults to the whole width.
    int m_sceneData[16][4] = {{0, 0, 8192, 8192}};

    MasterSlavePointPair_t m_curGroup;
    int m_nCurGroupIndex = 0;
    int m_nTipKind = 0;
};
