#pragma once

#include <cstdint>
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
class QSpComBox;
class QTableWidgetItem;

// "Master Slave Config" of a master of master-slave kind 0: up to four speed domes are linked to the master
// camera on page 0, with the tracking times and the idle return. On page 1 the operator picks one linked
// dome at a time, marks a spot of the master's picture and steers the dome onto it; the dome's queried
// position completes the point (at most eight per dome and scene). OK writes a one-scene calibration and,
// once the master takes it, the master-slave store keeps it. A master of several scenes is calibrated scene
// by scene: the master view zooms to the scene's band, Prev and Next step, "Cali" writes.
//
// Created on the caller's stack, run with exec() and destroyed when it returns.
class QMasterSlaveCfgDlgComm : public QMasterSlaveCalibrationFrame
{
    Q_OBJECT
public:
    static constexpr int kMaxDomes = 4;
    static constexpr int kMaxPoints = 8;
    static constexpr int kMinPoints = 4;
    static constexpr int kMaxScenes = 16;

    QMasterSlaveCfgDlgComm(const std::string& masterChannelId, const Services& services, QWidget* parent = nullptr);
    ~QMasterSlaveCfgDlgComm() override;

    QFrame* PlanSwatch(int row) const;
    PixmapButtonEx* PlanDeleteButton(int row) const;
    const std::vector<SlaveInfo_t>& Slaves() const { return m_slaves; }
    int SceneCount() const { return m_iSceneCount; }
    int CurrentScene() const { return m_iCurScene; }
    // The band of a scene in the 8192 space: left, top, right, bottom.
    QRect SceneBand(int scene) const;
    int HintState() const { return m_iHintState; }
    bool HasPendingPoint() const { return m_pCurMasterItem != nullptr; }

    // Confirms (true) or gives up (false) the pending point; true when nothing was pending or it was given
    // up, false after a confirmation attempt.
    bool FinishCurPoint(bool accept);
    void SaveCalibration();
    void UpdateHintText();

public slots:
    void OnAddLinkPlan() override;
    void OnDeleteLinkPlan() override;
    void OnSetPlan() override;
    void OnCancelPlan();
    void OnSavePlan() override;
    void OnComboCurrentIndexChanged(int index) override;
    void OnAddLinkPoint() override;
    void OnCoverMoved(const QPoint& pos);
    void OnLinkPointOK() override;
    void OnLinkPointCancel() override;
    void OnHasMouseChange(bool inside) override;
    void OnDeleteLinkPoint() override;
    void OnClearLinkPoint(bool silent = false) override;
    void OnNextScene();
    void OnPrevScene();
    void OnConfirm();
    void OnSaveFinished(bool ok) override;
    void OnAccept() override;
    void OnLoadFinished(bool ok);
    void OnRollBackStateChanged(int state) override;
    void OnPresetComboChanged(int index) override;
    void OnScenesReported(int scenes, const QVector<int>& bands);
    // Kept for the hidden rate and priority buttons; they do nothing.
    void OnExpectedRate() override {}
    void OnPriority() {}
    void OnAutoTrack() {}

protected:
    void OnSpeedDomeLost() override;

private:
    // Construction.
    void HideAngleFields();
    void SetupCalibrationPage();
    void MakeConnections();
    void InitConfig();

    // Plan page.
    void ShowAddButton();
    // The plan record of the dome the selector shows, found by its channel identifier; null when none.
    SlaveInfo_t* SelectedSlave();

    // Calibration page.
    void LoadScenePoints(const SlaveInfo_t& slave);
    void EmptyPointTable();
    void RemoveRowOf(QTableWidgetItem* item);
    // A confirmed point's delete cell, its button standing for the item's row.
    QWidget* ConfirmedPointCell(QTableWidgetItem* item);
    void ShowSceneCounter();
    // The calibration page of a master of several scenes opens on scene 1.
    void EnterScenes();
    void StepToScene(int scene);
    // Window 0 of the master view shows the scene's band.
    void ZoomToScene(int scene, bool fromStart);
    void UnzoomMaster();
    void ErasePointsOfScene(SlaveInfo_t& slave, int scene);

    std::vector<SlaveInfo_t> m_slaves;
    MasterSlaveInfo_t m_stuMasterSlaveInfo;
    int m_iRole = 0;
    // The tracking switch of the configuration being edited: on for a new one, the stored value for a
    // stored one; the record stored after an accepted write takes it.
    bool m_bAutoTrack = true;
    int m_iHintState = 0;
    int m_iSceneCount = 1;
    int m_iCurScene = 0;
    int32_t m_sceneRects[kMaxScenes][4] = {};
};
