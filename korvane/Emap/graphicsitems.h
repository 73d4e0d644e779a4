#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include "Emap/pointitem.h"

class ButtonItem;
class LocationItem;
class QGraphicsScene;

// A camera, a whole device, an alarm input or a door placed on a map. It puts its parts on the map's scene
// and keeps them in step: the pin with the name (PointItem), for cameras the view sector (LocationItem)
// and, in the editor, the three handles of the sector (ButtonItem). It carries what the map file keeps of
// it. On the live map it lights up under the pointer, asks for a hover video, reports clicks, shows online
// state and door state, sends door commands and flashes on alarms; in the editor it is dragged, renamed in
// place and removed by its close button.
//
// Kinds: 0 and 1 a camera, 2 a camera of the second look, 3 an alarm input, 4 a door, 5 a door shown as a
// camera pin. A kind below 3 or above 5 has a view sector.
class graphicsItems : public QObject
{
    Q_OBJECT
public:
    graphicsItems(QGraphicsScene* scene, const QPointF& position, int kind, qint64 deviceId, int channel,
                  int channelType, bool editable);
    ~graphicsItems() override;

    void SetName(const QString& name, bool custom);
    const QString& GetName() const;
    bool IsCustomName() const { return m_customName; }
    void SetViewAngle(double length, double start, double span);
    void GetViewAngle(double& length, double& start, double& span) const;
    void SetSectorOpacity(double opacity);
    QPointF GetPosition() const { return m_position; }
    void MoveTo(const QPointF& position);
    int GetKind() const { return m_kind; }
    int GetChannel() const { return m_channel; }
    int GetChannelType() const { return m_channelType; }
    qint64 GetDeviceId() const { return m_deviceId; }
    void SetOnline(bool online);
    bool IsOnline() const;
    void SetDoorOpen(bool open);
    bool IsDoorOpen() const;
    // Asks the access-control module to open or close the door; the picture changes only when the door's new
    // state is reported back (SetDoorOpen).
    void SendDoorCommand(bool open);
    void SetHighlight(bool on);
    void RefreshLight();
    void StartAlarmFlash(int durationMs);
    void StopAlarmFlash();
    void StartNameEdit();
    void HideHandles(bool hide);
    void DragHandle(int index, const QPointF& scenePoint);
    void NotifyClicked();

    bool IsEditable() const { return m_editable; }
    bool IsLit() const { return m_lit; }
    bool IsHighlight() const { return m_highlight; }
    PointItem* Icon() const { return m_icon; }
    LocationItem* Sector() const { return m_sector; }
    // The handle of that index (0 start edge, 1 middle, 2 end edge); null without a sector or off the editor.
    ButtonItem* Handle(int index) const;
    // Ids of the running hover-video and alarm-flash timers, 0 when none runs.
    int HoverTimerId() const { return m_hoverTimer; }
    int FlashTimerId() const { return m_flashTimer; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void needRealPlay(bool play);
    void clicked();
    void needDelete();

public slots:
    void mCheckLight();
    void stopEdit();
    void stopEdit(bool accept);
    void onNameEdited(QString str);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void PlaceHandles();
    void SetLiftedLook(bool lifted);

    QPointer<PointItem> m_icon;
    LocationItem* m_sector = nullptr;
    ButtonItem* m_startHandle = nullptr;
    ButtonItem* m_endHandle = nullptr;
    ButtonItem* m_middleHandle = nullptr;
    int m_flashTimer = 0;
    int m_channel = -1;
    int m_hoverTimer = 0;
    bool m_editable = false;
    bool m_lit = false;
    bool m_customName = false;
    bool m_highlight = false;
    QPointF m_position;
    QGraphicsScene* m_scene = nullptr;
    int m_kind = 0;
    int m_channelType = 0;
    qint64 m_deviceId = -1;
    double m_length = 120;
    double m_start = 210;
    double m_span = 120;
};
