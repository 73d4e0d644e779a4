#pragma once
// The calibration page of a master-slave pair: a fixed master camera whose picture is analysed and the
// slave dome the device's tracker steers. The operator pairs points of the master picture with dome
// positions, has the device compute the calibration, tests it by pressing into the master picture (the
// dome turns toward the pressed point), marks the dome's maximum zoom, stores and calls preset 1, and
// switches the slave's self-tracking. The page also picks the camera, scene and dome types written into
// the host's "MasterSlaveTrackerGlobal" record. Form "QMasterSlaveCalibWidget.ui" of the form folder.
//
// The host reads the capability record, the calibration points and the tracker record and hands copies
// in; the page sends the calibration methods, the dome's PTZ and preset commands and the tracking-mode
// change itself when the operator acts. The master view can show a zoomed part of the picture (points are
// still stored for the whole picture) and the page can go full screen. Everything runs on the GUI thread.
#include <cstdint>
#include <memory>

#include <QButtonGroup>
#include <QMap>
#include <QRect>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "Device/civsdevicesdk.h"
#include "Drawing/qishapebase.h"
#include "Drawing/qshapeoperator.h"
#include "Traffic/ptzbuttons.h"
#include "netsdk/ivsmasterslave.h"

class QCheckBox;
class QComboBox;
class QDrawWidget;
class QGridLayout;
class QIvsVideoOperator;
class QMasterDrawWidget;
class QPTZDrawWidget;
class QPushButton;
class QShapeDot;
class QShapeRectangular;
class QSlider;
class QTableWidget;
class QTableWidgetItem;
struct CalibPointItem;

class QMasterSlaveCalibWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMethodWaitMs = 3000;
    static constexpr int kCalibrateWaitMs = 10000;
    static constexpr int kConfigWriteWaitMs = 7000;
    static constexpr int kSelfTrackMode = 5;
    static constexpr int kPtzButtons = kPtzButtonCount;

    explicit QMasterSlaveCalibWidget(QWidget* parent = nullptr);
    ~QMasterSlaveCalibWidget() override;

    // --- host interface, in the order the hosts call it ---------------------------------------------------
    void InitView(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    // The form and every bound child exist.
    bool CheckUI() const;
    void SetVideoOperator(QIvsVideoOperator* videoOperator) { m_pVideoOperator = videoOperator; }
    void SetBaseTrackMode(int mode) { m_nBaseTrackMode = mode; }
    QDrawWidget* GetMasterVideoWidget() const;
    QShapeOperator* GetMasterShapeOperator() { return &m_masterOperator; }
    QPTZDrawWidget* GetSlaveVideoWidget() const { return m_videoWidget_Slave; }
    QShapeOperator* GetSlaveShapeOperator() { return &m_slaveOperator; }
    void LoadCameraTypes(const IvsMasterSlaveCaps* caps);
    void ClearCalibUI();
    void SetDevice(int login, int masterChannel, int slaveChannel, int speed);
    void SetCalibPoints(const IvsCalibratePointList& points);
    void SetTrackerConfig(const IvsMasterSlaveGlobal& config);
    void ShowCalibConfig();
    void GetTrackerConfig(IvsMasterSlaveGlobal* config);
    void SetTrackMode(int mode);

    // --- state setters ------------------------------------------------------------------------------------
    void SetTestRunning(bool running);
    void SetAddingPoint(bool adding);
    void SetSelfTrackEnabled(bool enabled);
    void SetRegionDrawing(bool drawing);
    void SetCalibControlsEnabled(bool enabled);
    void SetPointTrackEnabled(bool enabled);
    void SetMasterDrawMode(bool draw);

    // --- views: coordinate maps through the zoom region, marker placement, rescaling -------------------------
    // A pixel of the master view (zoomed or not) to device coordinates of the whole picture.
    QPoint DisplayToDevicePoint(const QPoint& point) const;
    QPoint WidgetToZoomedPoint(const QPoint& point) const;
    QPoint ZoomedToWidgetPoint(const QPoint& point) const;
    void UpdatePointMarkers(bool zoomed);
    void RescaleShapes();
    void SetRegionZoomed(bool zoomed);

    // --- for the hosts' tests -----------------------------------------------------------------------------
    int GetCurrentTrackMode() const { return m_nCurrentTrackMode; }
    bool IsSelfTracking() const { return m_bSelfTracking; }
    bool IsAddingPoint() const { return m_bAddingPoint; }
    bool IsRegionDrawing() const { return m_bRegionDrawing; }
    bool IsRegionZoomed() const { return m_bRegionZoomed; }
    const IvsMasterSlaveGlobal& GetKeptTrackerConfig() const { return *m_trackerConfig; }
    CalibPointItem* GetPointItem(int row) const;
    QShapeDot* GetSlaveCenterMarker() const { return m_pSlaveCenter; }
    QShapeRectangular* GetRegionRect() const { return m_pRegionRect; }

public slots:
    void ShowRegionShapeDrawStateChanged(eDrawState current, eDrawState previous);
    void on_m_cmbCameraType_currentIndexChanged(int index);
    void on_m_tblCalibPointWidget_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void on_m_tblCalibPointWidget_itemSelectionChanged();
    void on_m_hsSpeed_valueChanged(int value);
    void on_m_ckSlaveSelfTrackEnable_clicked();
    void on_m_btnFullScreenOper_clicked();
    void on_m_btnAddCalibPoint_clicked();
    void on_m_btnDeleteCalibPoint_clicked();
    void on_m_btnCalibrate_clicked();
    void on_m_btnShowRegion_clicked();
    void on_m_btnOverallView_clicked();
    void on_m_btnPointTrack_clicked();
    void on_m_btnSetPresetID_clicked();
    void on_m_btnGotoPresetID_clicked();
    void on_m_btnMarkMaxZoom_clicked();

private:
    void InitUI();
    void InitPtzButtons();
    void UpdateControls();
    void SetMasterDisplayMode(int mode);
    void ShowPointMarkers();
    void AddPointRow(const IvsCalibratePoint* entry);
    CalibPointItem* CreatePointItem(const IvsCalibratePoint* entry);
    static CalibPointItem* ItemOf(QTableWidgetItem* cell);
    QString PointRowText(int row, const CalibPointItem* item) const;
    // Deletes the item and its marker (taken out of the master operator first).
    void DeletePointItem(CalibPointItem* item);
    void DropRow(int row);
    // The current cell moved by the page itself, with check-adding off during the move.
    void MoveCurrentCell(int row);
    // The view size, and the zoom region's left, top, width and height in view pixels; false without a
    // region of two corners and a non-zero size.
    bool RegionGeometry(double* left, double* top, double* width, double* height) const;
    void PlaceSlaveCenter();

    // Form children.
    QWidget* m_form = nullptr;
    QCheckBox* m_ckSlaveSelfTrackEnable = nullptr;
    QComboBox* m_cmbCameraType = nullptr;
    QComboBox* m_cmbCameraSceneType = nullptr;
    QComboBox* m_cmbDomeType = nullptr;
    QWidget* m_widVideoBG_Master = nullptr;
    QDrawWidget* m_videoWidget_Master = nullptr;
    QPushButton* m_btnAddCalibPoint = nullptr;
    QPushButton* m_btnDeleteCalibPoint = nullptr;
    QPushButton* m_btnShowRegion = nullptr;
    QPushButton* m_btnOverallView = nullptr;
    QPushButton* m_btnCalibrate = nullptr;
    QPushButton* m_btnPointTrack = nullptr;
    QTableWidget* m_tblCalibPointWidget = nullptr;
    QWidget* m_widVideoBG_Slave = nullptr;
    QPTZDrawWidget* m_videoWidget_Slave = nullptr;
    QWidget* m_widOperateBG_Slave = nullptr;
    QPushButton* m_ptzButtons[kPtzButtons] = {};
    QSlider* m_hsSpeed = nullptr;
    QGridLayout* gridLayout = nullptr;

    CIvsDeviceSdk m_sdk;
    QShapeOperator m_masterOperator;
    QShapeOperator m_slaveOperator;
    QShapeDot* m_pSlaveCenter = nullptr;
    QButtonGroup m_ptzGroup;
    QIvsVideoOperator* m_pVideoOperator = nullptr;
    QShapeRectangular* m_pRegionRect = nullptr;

    int m_nBaseTrackMode = 0;
    int m_nCurrentTrackMode = 0;
    bool m_bSelfTracking = true;
    bool m_bAddingPoint = false;
    bool m_bRegionDrawing = false;
    bool m_bTestRunning = false;
    bool m_bRegionZoomed = false;
    int m_nMasterDisplayMode = 0;
    bool m_bTakeNextChange = true;
    bool m_bReselectPending = false;
    bool m_bCheckAdding = true;

    int64_t m_nLoginHandle = 0;
    int m_nMasterChannel = 0;
    int m_nSlaveChannel = 0;
    std::unique_ptr<IvsCalibratePointList> m_calibPoints;
    std::unique_ptr<IvsMasterSlaveGlobal> m_trackerConfig;
    QMap<QString, QStringList> m_cameraTypes;
    QMap<QString, QStringList> m_domeTypes;

    QRect m_formRect;
    QRect m_masterViewRect;
    QRectF m_previousViewRect;
};
