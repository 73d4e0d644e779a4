#pragma once

#include <string>

#include <QByteArray>
#include <QFrame>
#include <QString>

#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "meridlogic/imeridlogic.h"

struct AlarmEvent_t;
namespace MeridLogic {
class IAccessControl;
class IDeviceManager;
}
class EMapScene;
class EmapRealView;
class MapShowVideoWidget;
class MapTVWall;
class QIODevice;
class graphicsItems;
class mapMarker;

// The electronic map shown inside one video window: the live-play engine creates it as a child of the
// window's play surface and opens a map of the register in it. The map's items follow the site: online
// state and names follow the device logic, doors follow door commands and door events, and items flash
// when an alarm arrives whose scheme asks for map flash. From it the operator plays the map's cameras in
// a task strip or a TV-wall dialog, opens and closes the doors, and enters child maps.
class QEmapView : public QFrame,
                  public MeridLogic::IMeridLogicObserver,
                  public IAlarmEventListener,
                  public IACSAlarmEventListener
{
    Q_OBJECT
public:
    // How long an item flashes after its alarm, in ms.
    static constexpr int kAlarmFlashMs = 6000;

    explicit QEmapView(QWidget* parent = nullptr);
    ~QEmapView() override;

    // Shows the map: a map the register does not know leaves the view as it is.
    void LoadMap(qint64 mapId);
    // "map id$scale$x$y": opens the map, then applies the scale (as given) and centres on (x, y).
    void SetViewPosition(const QString& view);
    // "map id$scale$x$y" of what the view shows now (scale with 3 decimals, the centre with 2).
    QString GetViewPosition() const;
    qint64 GetMapId() const { return m_mapId; }
    // -1 for a top-level map.
    qint64 GetParentMapId() const { return m_parentMapId; }
    QString GetMapName() const { return m_mapName; }
    QString GetBackgroundPath() const { return m_backgroundPath; }
    // The camera chosen on the map; empty when none is.
    std::string GetSelectedCamera() const;
    bool IsTaskViewOpened() const { return m_taskView != nullptr; }
    bool IsTvWallOpened() const { return m_tvWall != nullptr; }
    // Sets the first flag when a door of the map is closed, the second when one is open.
    void CheckDoorItems(bool* canOpen, bool* canClose) const;
    // Shows or hides the pinned video panes (the live-view page hides them with itself).
    void SetPopupsVisible(bool visible);
    void SetTvWallVisible(bool visible);

    EmapRealView* GetCanvas() const { return m_canvas; }
    EMapScene* GetScene() const { return m_scene; }
    MapShowVideoWidget* GetTaskView() const { return m_taskView; }
    MapTVWall* GetTvWall() const { return m_tvWall; }

    // Called on the logic library's threads: they only read the record and emit.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;
    // Called by the alarm hub on the GUI thread.
    int OnEventOccur(const AlarmEvent_t& event) override;
    int OnEventDisappear(const AlarmEvent_t& event) override;
    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;

signals:
    void sgnDeviceStatusChanged(qint64 deviceId, bool online);
    void sgnHandleAlarmNotify(const AlarmEvent_t& event);
    // kind 0 opened, 1 closed.
    void sgnDoorEvent(int kind, qint64 deviceId, int channel);
    void SignalSelectVideoChanged(std::string strCameraID);

public slots:
    void onGotoMap(qint64 mapId);
    void onOpenTaskView();
    void onCloseTaskView();
    void onOpenTvWall();
    void onCloseTvWall();
    void onOpenAllDoor();
    void onCloseAllDoor();
    void onHighLight(QByteArray channelId);
    void onDeviceStatusChanged(qint64 deviceId, bool online);
    void onDoorEvent(int kind, qint64 deviceId, int channel);
    void onEnterMarker(mapMarker* marker);
    void HandleAlarmNotify(const AlarmEvent_t& event);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Opens (or closes) every door of the map that shows the other state, when the operator may.
    void CommandAllDoors(bool open);
    void ReadMapFile(QIODevice* file);
    void FitToWindow();
    // The channels of the online video items, in item order.
    QList<QByteArray> OnlineVideoChannels() const;

    EmapRealView* m_canvas = nullptr;
    EMapScene* m_scene = nullptr;
    MapShowVideoWidget* m_taskView = nullptr;
    MapTVWall* m_tvWall = nullptr;
    QString m_mapName;
    QString m_backgroundPath;
    qint64 m_mapId = -1;
    qint64 m_parentMapId = -1;
    // A fit made before the view was on screen used a size the window had not reached yet; until the
    // operator zooms or moves the map, each new size of the view fits the map again.
    bool m_fitPending = false;
    // The logic modules the view listens to, as they were when it was made.
    MeridLogic::IDeviceManager* m_observedDevices = nullptr;
    MeridLogic::IAccessControl* m_observedDoors = nullptr;
};
