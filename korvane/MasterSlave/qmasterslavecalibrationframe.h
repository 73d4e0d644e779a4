#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QVector>

#include "Fisheye/calibrationplanrow.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavecfgdlgcommform.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "lxgui/lxcustomdialog.h"
#include "meridlogic/imeridlogic.h"
#include "meridlogic/masterslaveinfo.h"

class CalibrationDomeSteering;
class PixmapButtonEx;
class QFrame;
class QLabel;
class QLineEdit;
class QSpComBox;
class MyWait;
class PtzLocationQuery;
class QMasterSlaveConfigManager;
class QMasterSlaveCoverWidget;
class QTableWidgetItem;
namespace MeridLogic {
class IDevConfigManager;
class IDeviceManager;
} // namespace MeridLogic
namespace MeridModel {
class GroupTreeModel;
}
namespace Nexa {
class IPtzComponent;
}

// The frame the master-slave calibration dialogs share: the form with the master's live picture on the left
// and the speed dome's video with its PTZ panel and mouse steering on page 1, the position query, the busy
// overlay, the point markers over both videos (kept in place when the dialog moves or resizes, hidden when it
// closes, deleted with it), the logic library's events turned into queued signals, and the videos following
// their devices' state. Each dialog adds its pages' logic and translates the form in its own context.
//
// Created on the caller's stack, run with exec() and destroyed when it returns. The GUI thread except the
// two logic observer operations, which only emit signals.
class QMasterSlaveCalibrationFrame : public LXGUI::LXCustomDialog,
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
        QMasterSlaveConfigManager* store = nullptr;
        MeridModel::GroupTreeModel* deviceTree = nullptr;
        // The settings' default device login, for domes the device list holds no login of. It goes to the
        // configuration service only.
        QString defaultUserName;
        QString defaultPassword;
    };

    ~QMasterSlaveCalibrationFrame() override;

    // The speed dome's video area reports (IPlayCtrlListener).
    int OnClick(int wnd, int x, int y, void* sender) override;
    int OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* sender) override;
    int OnVideoStateChanged(const char* channelId, int state) override;
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* sender) override;
    int OnMousePress(int wnd, int x, int y, void* sender) override;

    // The logic library's thread.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // The speed dome's position: true with x, y and z filled; false (x, y, z -1) when refused (the busy
    // overlay is up), failed or not answered in time.
    bool GetPtzLocation(qint64 deviceId, int channel, int* x, int* y, int* z);

    Ui::QMasterSlaveCfgDlgComm& Form() { return m_ui; }
    CalibrationDomeSteering* Steering() const { return m_steering; }
    PixmapButtonEx* AddPlanButton() const { return m_pAddPlanBtn; }
    int PlanRowCount() const { return m_listPlanRows.size(); }
    QSpComBox* PlanPicker(int row) const;
    QLineEdit* MasterNameField() const { return m_masterName; }
    PtzLocationQuery* LocationQuery() const { return m_location; }
    MyWait* BusyOverlay() const { return m_pWait; }
    QString CurrentSlave() const { return m_strSlaveId; }
    int MasterMarkerCount() const { return m_mapMasterCover.size(); }
    int SlaveMarkerCount() const { return m_mapSlaveCover.size(); }
    // The markers of a table row's point; null when it has none.
    QMasterSlaveCoverWidget* MasterMarkerOfRow(int row) const;
    QMasterSlaveCoverWidget* SlaveMarkerOfRow(int row) const;

    // The address of the channel's device in the device list; empty when it is not listed.
    QByteArray GetDeviceIp(const QByteArray& channelId) const;
    // The NextStep checks of the tracking fields' texts (an empty or non-numeric text reads 0).
    static bool CheckTrackTimes(const QString& minTime, const QString& maxTime);
    static bool CheckExpectMul(const QString& expectMul);

    // Colours of the speed domes by list position; a position the table does not hold is white.
    static QString PlanColorName(int position);
    static QColor PlanColor(int position);
    // Device id and channel of a channel identifier for a device call: the first "$" field, and the fourth
    // (a negative value 0; 0 with fewer than four fields).
    static void ParseChannel(const QString& channelId, qint64* deviceId, int* channel);

signals:
    void sgnLoadFinished(bool ok);
    void sgnSaveFinished(bool ok);
    void sgnGetLocationFinished(int x, int y, int z);
    void sgnDeviceStatusChanged(qint64 deviceId, bool online);
    // The master's scene count and scene table as its device answered (request kind 13): four ints per
    // scene (left, top, right, bottom in the picture's 8192 space), 16 scenes. Connected queued, so both are
    // only ever written on the GUI thread.
    void sgnSceneNumReported(int scenes, const QVector<int>& bands);

public slots:
    void firstStreamOccur(int result, long session, void* user);
    void firstStreamOccur2(int result, long session, void* user);
    void OnSgnPictureSize(int wnd, int width, int height);
    void initVideo();
    void streamTimeOut(long session, void* user);
    void OnOpenVideoFailed();
    void OnDeviceStatusChanged(qint64 deviceId, bool online);

protected:
    // context: the dialog's class name, the form's translation context.
    QMasterSlaveCalibrationFrame(const std::string& masterChannelId, const Services& services, const char* context,
                                 QWidget* parent);

    // After the speed dome's video failed to open and its mouse mode was switched off: back to the plan.
    virtual void OnSpeedDomeLost() = 0;
    // A plan row's delete button was clicked (the sender).
    virtual void OnDeleteLinkPlan() = 0;
    // A confirmed point's delete button was clicked (the sender).
    virtual void OnDeleteLinkPoint() = 0;
    // Where a new pending master marker's point lies in the master's picture: its own reading here.
    virtual QPoint PendingMasterPoint(const QMasterSlaveCoverWidget* marker) const;
    // The pending point's OK and give-up buttons.
    virtual void OnLinkPointOK() = 0;
    virtual void OnLinkPointCancel() = 0;
    // The controls every dialog answers, wired by ConnectControls.
    virtual void OnSavePlan() = 0;
    virtual void OnAccept() = 0;
    virtual void OnAddLinkPlan() = 0;
    virtual void OnExpectedRate() = 0;
    virtual void OnSetPlan() = 0;
    virtual void OnPresetComboChanged(int index) = 0;
    virtual void OnRollBackStateChanged(int state) = 0;
    virtual void OnComboCurrentIndexChanged(int index) = 0;
    virtual void OnHasMouseChange(bool inside) = 0;
    virtual void OnAddLinkPoint() = 0;
    virtual void OnClearLinkPoint(bool silent) = 0;
    virtual void OnSaveFinished(bool ok) = 0;

    // The operation cell of the pending point's table row: OK ("linkPointOK") and give up
    // ("linkPointCancel").
    QWidget* PendingPointCell();
    // A point row's 18 x 18 delete button.
    PixmapButtonEx* DeleteButton(QWidget* parent) const;
    // The operation cell of a confirmed point: its delete button, wired to OnDeleteLinkPoint, in *button.
    QWidget* DeleteButtonCell(PixmapButtonEx** button);

    // The point table (qmasterslavecalibrationframe_points.cpp).
    void RenumberRows(int from);
    // The dome list's mark of the current dome (its point count reached the dialog's mark).
    void SetCurrentListFlag(bool flag);
    // Appends a point row: its number, the master and dome items and an empty operation item.
    void InsertPointRow(int row, QTableWidgetItem* master, QTableWidgetItem* dome);
    // No rows, no current item, no pending point, no delete buttons and no markers left.
    void ClearPointTable();
    // A pending point of a master and a dome marker, each in the middle of its pane and reporting the mouse
    // to OnHasMouseChange, its row appended with the OK and give-up cell; Append goes at the dialog's
    // maximum. The markers, for the dialog to follow their moves.
    void AddPendingPair(int colour, int maxPoints, QMasterSlaveCoverWidget** masterMarker,
                        QMasterSlaveCoverWidget** domeMarker);
    // The pending point confirmed as the point: its delete cell, the dome item's text, the markers fixed
    // (and, with stopHover, no longer reporting the mouse); nothing pending any more.
    void SettlePendingPair(const MasterSlavePoint_t& point, bool stopHover);
    // The pending point of master and dome items given up without asking: its row and both markers go,
    // Append comes back.
    void DropPendingPair();
    // The confirmed point of a delete button: row, markers and the group's point go; false when the button
    // is no point's.
    bool RemoveDeletedPair(QObject* button, MasterSlavePointPair_t& group);
    // Clear's question, skipped when silent; false when the list holds no dome or the operator cancels.
    bool ConfirmClearPoints(bool silent);
    // The current dome's position for a point: NoDevice without its device (nothing asked), GivenUp when the
    // operator gave the point up after a failed query.
    enum class DomeAnswer { NoDevice, GivenUp, Answered };
    DomeAnswer QueryCurrentDome(int* x, int* y, int* z);
    // An editable marker in the middle of the pane, shown on top.
    QMasterSlaveCoverWidget* NewPendingMarker(QRealPlayCtrl* pane, int colour);
    // A point of the "x$y$..." data of its master and dome items and the dome's position.
    static MasterSlavePoint_t PointOfItems(const QTableWidgetItem* master, const QTableWidgetItem* dome, int x, int y,
                                           int z, uint32_t sensor);
    // The master's point (and the dome picture's with domePicture) inside the picture and the dome's
    // tilt not negative; otherwise the operator is told and false.
    bool CheckPoint(const MasterSlavePoint_t& point, bool domePicture);

    // The plan page (qmasterslavecalibrationframe_plan.cpp): the master's row and one row per linked dome
    // in the plan grid, row i at grid row i + 1 in colour i.
    using LinkPlanRow = CalibrationPlanRow;
    // The tracking fields' validators; the horizontal angle's range is the dialog's.
    void AttachValidators(const char* angleXPattern);
    // Row 0: the master's name and the add button.
    void BuildMasterRow();
    LinkPlanRow MakePlanRow(int position);
    void PlaceRow(const LinkPlanRow& row, int position);
    void TakeRowOut(const LinkPlanRow& row);
    void DeleteRowWidgets(const LinkPlanRow& row);
    void ClearPlanRows();
    // Removes the row of a delete button, moves the later rows up into their new colours, empties the
    // selector and shows the add button; false when the button is no row's.
    bool RemovePlanRowOf(QObject* button);
    static QString SwatchStyle(const QString& colour);
    static QIcon PlanIcon(int position);
    // The master's device id: the first field of its channel identifier.
    qint64 MasterDeviceId() const;
    // A master-slave request of the kind to the master's device with a copy of the record.
    void SendRequest(int kind, const MasterSlaveInfo_t& info);
    // A plan record of the dome of the channel: id, serial, address and login; false (nothing written)
    // without the dome's device.
    bool MakeSlaveRecord(const QByteArray& channel, SlaveInfo_t* record) const;
    // The tracking fields and the master's id into a record.
    void ReadFieldsInto(MasterSlaveInfo_t& info) const;
    // The record of a new configuration of the role, or the stored one when the store holds it (true): then
    // its tracking fields are shown and one plan row is made per linked dome of a valid identifier.
    bool LoadStoredConfig(int role, MasterSlaveInfo_t& info);
    // The master hears that calibration starts (tracking off), is asked for its scenes and stops tracking.
    void SendOpeningRequests(const MasterSlaveInfo_t& info);
    // The calibration page's hint of a state: 1 the first point, 2 more points, 3 marking in the video; any
    // other state none.
    void ShowPointHint(int state);
    // The tool tip over the point table that refuses a write of fewer than four points.
    void ShowTooFewPoints();
    // The plan's domes into a calibration about to be written, none when the list holds no dome; false (the
    // tool tip above) when a dome is chosen and the table holds fewer than minPoints points.
    bool TakeSlaveList(MasterSlaveInfo_t& calibration, const std::vector<SlaveInfo_t>& slaves, int minPoints);
    // The store keeps the calibration the master took: the tracking fields, the plan's domes (none when the
    // list holds no dome) and the wide view of a master of several scenes, with their count if asked.
    void StoreCalibration(int role, bool autoTrack, int scenes, bool withSceneCount,
                          const std::vector<SlaveInfo_t>& slaves);
    // The dome list anew from the plan rows in their colours, each row's dome record (only of a full
    // identifier with needFullId) merged into slaves and handed to built; a dome already in the plan is
    // marked as calibrated says.
    void RebuildDomeList(std::vector<SlaveInfo_t>& slaves, bool needFullId,
                         const std::function<bool(const SlaveInfo_t&)>& calibrated,
                         const std::function<void(const SlaveInfo_t&)>& built = {});
    // The plan record of the current dome by its identifier; null when none is current or the plan holds none.
    SlaveInfo_t* SlaveOfCurrentDome(std::vector<SlaveInfo_t>& slaves) const;
    // A text of the shared pages in the dialog's own translation context.
    QString Tr(const char* text) const;
    // Every plan row names a dome, none twice; otherwise a tool tip at the first row that does not.
    bool CheckPlanRows();
    // NextStep's checks before the plan rows': the first row names a dome, the tracking times and the
    // expected rate are valid; otherwise the operator is told and false.
    bool CheckFirstPlanRow();
    bool CheckTrackFields();
    // The plan's record of the record's dome with its serial, address and login refreshed; null after the
    // record was appended as a new one.
    static SlaveInfo_t* MergeSlaveRecord(std::vector<SlaveInfo_t>& slaves, const SlaveInfo_t& record);
    // The dome of the list's position becomes the current one, its swatch and video frame in its colour;
    // false (swatch hidden) when the position holds none.
    bool ShowSelectedDome(int index);
    // Title, buttons (OK hidden until the calibration page), size, frameless, the point table's number
    // column.
    void SetupWindow();
    // The speed dome's position, asked again for as long as the operator answers the failure with OK;
    // false when the operator gives the point up.
    bool AskDomePosition(qint64 deviceId, int channel, int* x, int* y, int* z);
    // The dialog observes the device manager and the device-configuration logic from now on.
    void StartObserving();
    // The scene and priority controls wait for a master of several scenes.
    void HideSceneButtons();
    // The end of a dialog's construction: the videos open once the event loop runs, the scene controls wait
    // and the dialog takes its style sheet.
    void FinishConstruction();
    // Both videos' stream events to the frame's slots.
    void ConnectVideos();
    // The dialog's buttons, lists and the save's answer to the hooks above, the steering panel and the
    // videos.
    void ConnectControls();

    void timerEvent(QTimerEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // A readable name of a channel: the device's name for a camera, "device-channel" for a recorder's
    // channel, empty for an unknown device or identifier.
    QString DisplayText(const QString& channelId) const;
    // The tree icon of a speed dome's row by its device's state.
    QIcon RowIcon(const QString& channelId) const;
    // The screen rectangle of a video pane.
    static QRect ScreenRectOf(const QWidget* pane);
    // Where window 0 of a pane shows its picture, in the window area's coordinates: the play surface, or the
    // part of it the picture fills at its own aspect once the picture's size is known.
    QRect PictureRectOf(QRealPlayCtrl* pane) const;
    // Puts a marker onto its normalised point of a pane's picture; only the part over the pane is shown.
    void PlaceMarker(QMasterSlaveCoverWidget* marker, QRealPlayCtrl* pane, const QPoint& point) const;
    // The master's markers back on their points after its pane's digital zoom changed, or the dialog resized.
    virtual void RefreshMasterMarkers();
    // The 8192 space the master's points are told in: the whole picture (onShownPart false), or the part the
    // pane shows now (a master of several scenes, zoomed onto the scene being calibrated).
    void FrameMasterPoints(bool onShownPart);
    // The part of the master's picture its pane shows, in the 8192 space of the master's points; the whole
    // space while the pane shows all of it.
    QRect MasterShownPart() const;
    // A marker for a point of the speed dome at list position colour, bound to the pane.
    QMasterSlaveCoverWidget* NewMarker(QRealPlayCtrl* pane, int colour) const;
    void DeleteMarkers();
    // The picture's normalised point of a marker's reading over the whole pane.
    QPoint PicturePoint(QRealPlayCtrl* pane, const QPoint& pos) const;
    // A point row's item takes the point and its marker's screen position: "x$y$left$top" as Qt::UserRole,
    // the point as the marker point the frame re-places markers by, and "X.. Y.." as text.
    void UpdateItem(QTableWidgetItem* item, const QPoint& point, const QWidget* marker);
    // The speed dome's video closed, its mouse mode off in the window and the record, its zoom undone.
    void ResetDomeVideo();

    Ui::QMasterSlaveCfgDlgComm m_ui;
    Services m_services;
    const char* m_context;
    std::string m_strMasterId;
    QString m_strSlaveId;
    MyWait* m_pWait = nullptr;
    PtzLocationQuery* m_location = nullptr;
    CalibrationDomeSteering* m_steering = nullptr;
    QMap<QTableWidgetItem*, QMasterSlaveCoverWidget*> m_mapMasterCover;
    QMap<QTableWidgetItem*, QMasterSlaveCoverWidget*> m_mapSlaveCover;
    QRect m_rcCoordinate = QRect(0, 0, 8192, 8192);
    // The part of the master's picture (in the picture's 8192 space) that its points' 8192 space spans.
    QRect m_masterPointFrame = QRect(0, 0, 8192, 8192);
    bool m_bConfigLoaded = false;
    QLineEdit* m_masterName = nullptr;
    PixmapButtonEx* m_pAddPlanBtn = nullptr;
    QList<LinkPlanRow> m_listPlanRows;
    // The point being placed: its master item and, where the dome's picture is marked too, its dome item;
    // the delete buttons of the confirmed points to their items.
    QTableWidgetItem* m_pCurMasterItem = nullptr;
    QTableWidgetItem* m_pCurDomeItem = nullptr;
    QMap<QObject*, QTableWidgetItem*> m_mapDelBtnMaster;
    QMap<QObject*, QTableWidgetItem*> m_mapDelBtnDome;

private:
    // Removes a point's row and markers; its former row.
    int RemovePointPair(QTableWidgetItem* master, QTableWidgetItem* dome);
    void SetupDomeVideo();
    void PlaceMarkers(const QMap<QTableWidgetItem*, QMasterSlaveCoverWidget*>& markers, QRealPlayCtrl* pane);
};
