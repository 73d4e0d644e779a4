#pragma once

#include <string>
#include <vector>

#include <QMap>
#include <QVector>

#include "MasterSlave/qmasterslavecalibrationframe.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"

class QCalibrationCoverWidget;
class QTableWidgetItem;

// "Master Slave Config" of a multi-sensor master (master-slave kind 5), whose picture is a row of sensor
// pictures, its scenes. Page 0 links the speed domes and shows the tracking parameters; NextStep opens page 1,
// where the master view is zoomed to one scene at a time and every calibration point is a marker on the
// master's picture and one on the dome's, completed by the dome's queried position. Each scene's accepted
// points form one group; OK on the last scene hands all of them to the master and, once it takes them, the
// master-slave store keeps them. A stored calibration is shown read-only scene by scene until Clear.
//
// Created on the caller's stack, run with exec() and destroyed when it returns.
class QMasterSlaveCfgDlgMultiSensor : public QMasterSlaveCalibrationFrame
{
    Q_OBJECT
public:
    static constexpr int kMaxPoints = 8;
    static constexpr int kMinPoints = 4;
    static constexpr int kMaxScenes = 16;

    QMasterSlaveCfgDlgMultiSensor(const std::string& masterChannelId, const Services& services,
                                  QWidget* parent = nullptr);
    ~QMasterSlaveCfgDlgMultiSensor() override;

    // Confirms (true) or gives up (false) the pending point; false after every confirmation attempt.
    bool FinishCurPoint(bool accept);
    // The stored points of the current scene, read-only; true when it added a row.
    bool ShowScenePoints();
    void SaveCalibration();
    void UpdateHintText();
    // A master marker's point in the whole master picture, from where it stands in the zoomed scene.
    QPoint CoverToScenePoint(const QCalibrationCoverWidget* cover) const;

    const std::vector<SlaveInfo_t>& Slaves() const { return m_vecSlave; }
    const MasterSlavePointPair_t& CurrentPointPair() const { return m_curPointPair; }
    int SceneCount() const { return m_iSceneCount; }
    // Left and right edge of a scene band in the whole picture (0 while the master has not told them).
    int SceneLeft(int scene) const;
    int SceneRight(int scene) const;
    int CurrentScene() const { return m_iCurScene; }
    bool ConfigLoaded() const { return m_bConfigLoaded; }
    int HintState() const { return m_iHintState; }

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
    void OnNextScene();
    void OnPrevScene();
    void OnConfirm();

protected:
    void OnSpeedDomeLost() override;
    void resizeEvent(QResizeEvent* event) override;
    void RefreshMasterMarkers() override;
    QPoint PendingMasterPoint(const QMasterSlaveCoverWidget* marker) const override;

private:
    // Construction.
    void SetupCalibrationPage();
    void MakeConnections();
    void InitConfig();
    void OnScenesReported(int scenes, const QVector<int>& bands);

    // Scenes: the label and the master view zoomed to a band.
    void ShowScene(int scene);
    // The master's whole picture again, at its own aspect.
    void ShowWholePicture();
    // Where a master point of the current scene stands on the screen: false (nothing to place) when the
    // scene band or the window is empty.
    bool MasterScreenPoint(const QPoint& point, QPoint* global) const;
    void PlaceMasterMarker(QCalibrationCoverWidget* marker, const QPoint& point) const;

    // The selected dome's plan record by its id; null when the plan holds none.
    SlaveInfo_t* CurrentSlaveEntry();
    // Hands the current scene's accepted points to the selected dome's record, in place of a group the
    // scene already has.
    void HandOverPointPair();
    bool IsCalibrated(const SlaveInfo_t& slave) const;

    // Point table.
    // OK once the other scenes' groups are in and this one holds 4 to 8 points.
    bool ReadyToSave(int points);

    std::vector<SlaveInfo_t> m_vecSlave;
    MasterSlaveInfo_t m_info;
    const int m_iRole = 5;
    // The auto-tracking value of the configuration being edited: on for a new one, the stored value for a
    // stored one; the save writes it.
    bool m_bAutoTrack = true;
    int m_iSceneCount = 1;
    int m_iCurScene = 0;
    // Four ints per scene: left, top, right, bottom in the whole picture's 8192 space.
    QVector<int> m_sceneRects = QVector<int>(kMaxScenes * 4, 0);

    MasterSlavePointPair_t m_curPointPair;
    SlaveInfo_t m_curSlaveInfo;
    int m_iHintState = 0;
};
