#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>

#include "Fisheye/calibrationplanrow.h"
#include "Fisheye/fishlinkinfo.h"
#include "Fisheye/qfishlinkcfgdialogform.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "lxgui/lxcustomdialog.h"
#include "meridlogic/fishlinkcfg.h"
#include "meridlogic/imeridlogic.h"

class CalibrationDomeSteering;
class MyWait;
class PixmapButtonEx;
class PtzLocationQuery;
class QFishCoverWidget;
class QFishLinkCFGManage;
class QFrame;
class QLabel;
class QLineEdit;
class QSpComBox;
class QTableWidgetItem;
namespace MeridLogic {
class IDevConfigManager;
class IDeviceManager;
}
namespace MeridModel {
class GroupTreeModel;
}
namespace Nexa {
class IPtzComponent;
}

// "Fisheye Link Config": the modal dialog in which the operator links one fisheye channel to at most three
// speed domes and calibrates each against the fisheye picture. Page 0 lists the speed domes of the plan,
// page 1 calibrates one of them with its live video, a PTZ panel and 3 to 10 calibration points, each a
// marker dragged on the fisheye picture completed by the dome's queried position. Opening merges the
// fisheye's own linkage data; OK stores the plan in the fisheye linkage store and, where the fisheye keeps
// such data, on the device.
//
// Created on the caller's stack, run with exec() and destroyed when it returns. The GUI thread except the
// two logic observer operations, which only emit queued signals.
class QFishLinkCFGDialog : public LXGUI::LXCustomDialog,
                           public IPlayCtrlListener,
                           public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    // What the dialog works with; the live-view module hands over the application's.
    struct Services
    {
        QSpViewWidget::Components components;
        MeridLogic::IDeviceManager* devices = nullptr;
        MeridLogic::IDevConfigManager* config = nullptr;
        Nexa::IPtzComponent* ptz = nullptr;
        QFishLinkCFGManage* store = nullptr;
        MeridModel::GroupTreeModel* deviceTree = nullptr;
        // A desktop notification (title, text, kind).
        std::function<void(const QString&, const QString&, int)> notify;
    };

    static constexpr int kMaxDomes = 3;
    static constexpr int kMaxPoints = 10;
    static constexpr int kMinPoints = 3;

    QFishLinkCFGDialog(const std::string& fisheyeChannelId, const Services& services, QWidget* parent = nullptr);
    ~QFishLinkCFGDialog() override;

    // The speed dome's video area reports (IPlayCtrlListener).
    int OnClick(int wnd, int x, int y, void* sender) override;
    int OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* sender) override;
    int OnVideoStateChanged(const char* channelId, int state) override;
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* sender) override;
    int OnMousePress(int wnd, int x, int y, void* sender) override;

    // The logic library's thread.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // The speed dome's position: true with x, y and z filled; false (x, y, z -1) when refused, failed or not
    // answered in time.
    bool GetPtzLocation(qint64 deviceId, int channel, int* x, int* y, int* z);

    // Completes (true) or drops (false) the pending calibration point; true only when it dropped one.
    bool FinishLinkPoint(bool commit);
    void UpdateTipText();
    void SaveLinkConfig();

    // The colour of the speed dome at position n of the plan.
    static QString StyleColor(int n);
    static QString SwatchStyle(int n);
    static QColor PaintColor(int n);
    // Device id and channel of a channel identifier for a device call.
    static void ParseChannel(const QString& channelId, qint64* deviceId, int* channel);

    QFishLinkCFGDialogForm& Form() { return m_ui; }
    PixmapButtonEx* AddPlanButton() const { return m_addButton; }
    int PlanRowCount() const { return m_planRows.size(); }
    QSpComBox* PlanPicker(int row) const;
    QString CurrentChannel() const { return m_currentChannel; }
    const QList<FishBallInfo_t>& CalibrationEntries() const { return m_entries; }
    QFishCoverWidget* MarkerOfRow(int row) const;
    MyWait* BusyOverlay() const { return m_wait; }
    bool DeviceLoadSucceeded() const { return m_deviceLoadOk; }
    int HintState() const { return m_hintState; }
    PtzLocationQuery* LocationQuery() const { return m_location; }

signals:
    void sgnLoadFinished(bool ok, const MeridLogic::FishLinkCFG_t& records);
    void sgnSaveFinished(bool ok);
    void sgnGetLocationFinished(int x, int y, int z);
    void sgnDeviceStatusChanged(qint64 deviceId, bool online);

public slots:
    void onExpectedRate();
    void onOpenVideoFailed();
    void onAccept();
    void onLoadFinished(bool ok, const MeridLogic::FishLinkCFG_t& records);
    void onSaveFinished(bool ok);
    void onHasMouseChange(bool inside);
    void onCoverMoved(const QPoint& pos);
    void onZoom(const QRect& rect);
    void onAddLinkPoint();
    void streamTimeOut(long session, void* user);
    void firstStreamOccur(int result, long session, void* user);
    void firstStreamOccur2(int result, long session, void* user);
    void onSetPlan();
    void OnSavePlan();
    void OnCancelPlan();
    void OnAddLinkPlan();
    void OnDeleteLinkPlan();
    void OnDeleteLinkPoint();
    void onClearLinkPoint();
    void initVideo();
    void OnComboCurrentIndexChanged(int index);
    void OnLinkPointOK();
    void OnLinkPointCancel();
    void onSgnPictureSize(int wnd, int width, int height);
    void onDeviceStatusChanged(qint64 deviceId, bool online);
    void OnReOpenFisheye(int port);
    void OnReOpenFisheyeMode();
    void OnCheckIfFishStream();

protected:
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using PlanRow = CalibrationPlanRow;
    struct Marker
    {
        QFishCoverWidget* cover = nullptr;
        QPoint point;
    };

    void MakeConnections();
    void InitFromConfig();
    QString DisplayName(const QString& channelId) const;
    // The device's serial number; empty for an unknown device.
    std::string DeviceKey(qint64 deviceId) const;
    // 1 for a camera, -1 for an unknown device.
    int DeviceKind(qint64 deviceId) const;
    // The fisheye pane's play surface: the picture, fitted to its aspect inside the pane.
    QWidget* FisheyeSurface() const;
    // Where the fisheye picture is on the screen; markers are bound to it and measured against it.
    QRect FisheyeScreenRect() const;
    void UpdateMarkerBounds();
    // The shown part of the picture (the digital zoom) on the lens square's scale, the scale spots are stored on.
    QRect MarkerCoordinateRect() const;
    // Each marker shown on its spot, or hidden when the zoom leaves it out.
    void RefreshMarkers();

    // Plan page.
    PlanRow MakePlanRow(int n);
    void PlaceRow(const PlanRow& row, int n);
    void TakeRowOut(const PlanRow& row);
    void ClearPlanRows();

    // Calibration page.
    int EntryIndex(const QString& channelId) const;
    // The current speed dome's entry (made when missing) takes the expected rate and the table's points.
    FishBallInfo_t& StoreCurrentDome();
    void SaveCurrentDome();
    void AddPointRow(const FishLinkPoint_t& point, const QColor& color);
    QWidget* DeleteButtonCell(PixmapButtonEx** button);
    void PlaceMarker(QFishCoverWidget* cover, const QPoint& point);
    void RemovePointRow(QTableWidgetItem* item);
    void RenumberRows(int from);
    void SetCurrentItemComplete(bool complete);
    QIcon DomeIcon(int n) const;
    static void DeriveExpectedRate(FishBallInfo_t& entry);
    // The points of the table, in row order.
    QList<FishLinkPoint_t> TablePoints() const;
    // The fisheye's own record of the speed dome's device; null for an unknown device or none kept.
    const MeridLogic::FishLinkCFGBall_t* DeviceRecordOf(const QString& channelId) const;
    static QList<FishLinkPoint_t> PointsOf(const MeridLogic::FishLinkCFGBall_t& record);
    void ShowRateCaption(bool set);

    QFishLinkCFGDialogForm m_ui;
    std::string m_fisheyeChannelId;
    Services m_services;
    PixmapButtonEx* m_addButton = nullptr;
    QList<PlanRow> m_planRows;
    QString m_currentChannel;
    QRect m_zoomRect = QRect(0, 0, 8192, 8192);
    int m_loadTimer = 0;
    // Bounds the wait for the device-side save; 0 when no save waits.
    int m_saveTimer = 0;
    int m_hintState = 0;
    QTableWidgetItem* m_pendingPoint = nullptr;
    bool m_rateSet = false;
    int m_rateX = 0;
    int m_rateY = 0;
    int m_rateZ = 0;
    QMap<QTableWidgetItem*, Marker> m_markers;
    QMap<PixmapButtonEx*, QTableWidgetItem*> m_deleteButtons;
    QList<FishBallInfo_t> m_entries;
    MyWait* m_wait = nullptr;
    std::vector<MeridLogic::FishLinkCFGBall_t> m_deviceRecords;
    bool m_deviceLoadOk = false;
    bool m_awaitingDomeState = false;
    int m_fisheyePort = 0;
    PtzLocationQuery* m_location = nullptr;
    CalibrationDomeSteering* m_steering = nullptr;
    QLineEdit* m_fisheyeName = nullptr;
};
