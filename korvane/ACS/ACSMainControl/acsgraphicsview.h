#pragma once

#include <cstdint>

#include <QGraphicsView>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include "acsconsolerecords.h"
#include "acsdoorcontext.h"
#include "lxgui/structscalerect.h"

class EntranceGuardGraphics;

// The door view's graphics view: it holds the door groups and forwards the console's calls to the group
// added last.
class ACSGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit ACSGraphicsView(const ACSDoorContext& context, QWidget* parent = nullptr);

    int AddDoorGroup(const LXGUI::StructScaleRect& placement, const QString& name, const QVariant& data);
    int AddDoorGroup(const LXGUI::StructScaleRect& placement);
    int UpdateDoorGroup(int index, const LXGUI::StructScaleRect& placement, const QVariant& data);
    int RemoveDoorGroup(const QString& name);
    int GetDoorGroupCount() const { return m_groups.size(); }
    EntranceGuardGraphics* GetDoorGroup(int index) const;

    void ShowDevices(const QVector<int64_t>& ids, bool bDevice);
    void SetDoorState(int iNo, int64_t iUniqueID, bool scroll, DoorType_e code);

    void SetSceneHeight(int height);
    void ScrollTo(int value);
    // Whether the door channel is in use, as the door view asks it (a door without a reader record is).
    bool IsDoorEnabled(int64_t channelId) const { return !m_context.doorEnabled || m_context.doorEnabled(channelId); }

signals:
    void SignalSceneEvent(int iScene, QEvent* pEvent);
    void SignalOpen(int iNo, int64_t iUniqueID);
    void SignalClose(int iNo, int64_t iUniqueID);
    void SignalCancel(int iNo, int64_t iUniqueID);
    void SignalACSClicked(int iNo, int64_t iUniqueID);

public slots:
    void OnOpenDoor(int iNo, int64_t iUniqueID);
    void OnCloseDoor(int iNo, int64_t iUniqueID);
    void OnCancelAlarm(int iNo, int64_t iUniqueID);
    void OnACSClicked(int iNo, int64_t iUniqueID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ACSDoorContext m_context;
    QList<EntranceGuardGraphics*> m_groups;
    QPointer<EntranceGuardGraphics> m_current;
};
