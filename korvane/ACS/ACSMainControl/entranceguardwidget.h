#pragma once

#include <cstdint>

#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include "acsconsolerecords.h"
#include "acsdoorcontext.h"
#include "lxgui/structscalerect.h"

class ACSGraphicsView;

// The console's first page: the door view, filling the widget.
class EntranceGuardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EntranceGuardWidget(const ACSDoorContext& context, QWidget* parent = nullptr);
    ~EntranceGuardWidget() override;

    ACSGraphicsView* View() const { return m_view; }

    int AddDoorGroup(const LXGUI::StructScaleRect& placement, const QString& name, const QVariant& data);
    int UpdateDoorGroup(int index, const LXGUI::StructScaleRect& placement, const QVariant& data);
    void ShowDevices(const QVector<int64_t>& ids, bool bDevice);
    void SetDoorState(int iNo, int64_t iUniqueID, bool scroll, DoorType_e code);
    bool IsDoorEnabled(int64_t channelId) const;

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
    void resizeEvent(QResizeEvent* event) override;

private:
    ACSGraphicsView* m_view = nullptr;
};
