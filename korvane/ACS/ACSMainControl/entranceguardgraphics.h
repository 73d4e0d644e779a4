#pragma once

#include <cstdint>

#include <QGraphicsWidget>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include "acsconsolerecords.h"
#include "acsdoorcontext.h"
#include "doorgraphinfo.h"
#include "lxgui/structscalerect.h"
#include "meridlogic/imeridlogic.h"

class ACSGraphicsView;
class EntranceGuard;
namespace MeridLogic {
struct ChannelRecord;
}

// The door group of the console's door view: the records of every access controller and its doors, one
// door item per enabled door shown, laid out in a grid of 180 x 100 cells that reflows with the view's width.
class EntranceGuardGraphics : public QGraphicsWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    EntranceGuardGraphics(ACSGraphicsView* view, const ACSDoorContext& context, QGraphicsItem* parent = nullptr);
    ~EntranceGuardGraphics() override;

    void SetScaleRect(const LXGUI::StructScaleRect& placement);
    int AddDoorItem(const LXGUI::StructScaleRect& placement, const QVariant& data);
    bool RemoveDoorItem(int index);
    void ClearDoorItems();
    EntranceGuard* GetDoorItem(int index) const;
    int GetDoorCount() const { return m_doorItems.size(); }
    bool GetDoorChannel(int64_t channelId, MeridLogic::ChannelRecord& channel, bool& online) const;
    void UpdateDoorName(int64_t channelId, const QString& name);

    void ShowDevices(const QVector<int64_t>& ids, bool bDevice);
    void SetDoorState(int iNo, int64_t iUniqueID, bool scroll, DoorType_e code);

    const QMap<int64_t, ControllerGraphInfo_t>& Controllers() const { return m_controllers; }
    int UsableWidth() const { return m_usableWidth; }

    // Logic-library threads: only announce the change to the GUI thread.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void SignalOpen(int iNo, int64_t iUniqueID);
    void SignalClose(int iNo, int64_t iUniqueID);
    void SignalCancel(int iNo, int64_t iUniqueID);
    void SignalACSClicked(int iNo, int64_t iUniqueID);
    void SignalRefreshScene();
    void SignalSetSceneHeight(int iHeight);
    void SignalRefreshACSInfo(int64_t iUniqueID, bool bDevice);
    void SignalModifyChannel(int64_t iUniqueID);
    void SignalUpdateDeviceFinshed(int64_t iUniqueID);

public slots:
    void OnSceneRectChanged(const QRectF& rect);
    void OnSetSceneHeight(int iHeight);
    void OnRefreshScene();
    void OnOpenBtnClicked();
    void OnCloseBtnClicked();
    void OnCancelBtnClicked();
    void OnACSClicked();
    void OnRefreshACSInfo(int64_t iUniqueID, bool bDevice);
    void OnModifyChannel(int64_t iUniqueID);
    void OnUpdateDeviceFinshed(int64_t iUniqueID);

protected:
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void LoadControllers();
    bool BuildController(int64_t deviceId, bool doorOnlineFromLookup, ControllerGraphInfo_t& record) const;
    bool IsDoorEnabled(int64_t channelId) const;
    void AddShownDoor(const ControllerGraphInfo_t& controller, const DoorGraphInfo_t& door);
    void ConnectScene(QGraphicsScene* scene, bool connectIt);
    // The door item that sent a command, with its index; null for another sender.
    EntranceGuard* SendingItem(int& index) const;
    void PressItem(EntranceGuard* item, int index);
    void ScrollToIndex(int index);

    QPointer<ACSGraphicsView> m_view;
    ACSDoorContext m_context;
    LXGUI::StructScaleRect m_placement;
    QList<EntranceGuard*> m_doorItems;
    QMap<int64_t, ControllerGraphInfo_t> m_controllers;
    int m_usableWidth = 0;
    int m_lastPressed = -1;
    QVector<int64_t> m_shownIds;
    bool m_shownAreDevices = true;
    bool m_locateActive = false;
    int64_t m_locatedDeviceId = 0;
    int m_locatedDoorNo = 0;
};
