#include "entranceguardwidget.h"

#include "acsgraphicsview.h"

EntranceGuardWidget::EntranceGuardWidget(const ACSDoorContext& context, QWidget* parent) : QWidget(parent)
{
    m_view = new ACSGraphicsView(context, this);
    connect(m_view, &ACSGraphicsView::SignalSceneEvent, this, &EntranceGuardWidget::SignalSceneEvent);
    qRegisterMetaType<int64_t>("int64_t");
    connect(m_view, &ACSGraphicsView::SignalOpen, this, &EntranceGuardWidget::OnOpenDoor);
    connect(m_view, &ACSGraphicsView::SignalClose, this, &EntranceGuardWidget::OnCloseDoor);
    connect(m_view, &ACSGraphicsView::SignalCancel, this, &EntranceGuardWidget::OnCancelAlarm);
    connect(m_view, &ACSGraphicsView::SignalACSClicked, this, &EntranceGuardWidget::OnACSClicked);
}

EntranceGuardWidget::~EntranceGuardWidget()
{
    // The view sends scene events while it is taken down (hide, leave): not to this half-destroyed widget.
    disconnect(m_view, nullptr, this, nullptr);
    delete m_view;
}

int EntranceGuardWidget::AddDoorGroup(const LXGUI::StructScaleRect& placement, const QString& name,
                                      const QVariant& data)
{
    return m_view->AddDoorGroup(placement, name, data);
}

int EntranceGuardWidget::UpdateDoorGroup(int index, const LXGUI::StructScaleRect& placement, const QVariant& data)
{
    return m_view->UpdateDoorGroup(index, placement, data);
}

void EntranceGuardWidget::ShowDevices(const QVector<int64_t>& ids, bool bDevice)
{
    m_view->ShowDevices(ids, bDevice);
}

void EntranceGuardWidget::SetDoorState(int iNo, int64_t iUniqueID, bool scroll, DoorType_e code)
{
    m_view->SetDoorState(iNo, iUniqueID, scroll, code);
}

void EntranceGuardWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_view->resize(width(), height());
}

void EntranceGuardWidget::OnOpenDoor(int iNo, int64_t iUniqueID)
{
    emit SignalOpen(iNo, iUniqueID);
}

void EntranceGuardWidget::OnCloseDoor(int iNo, int64_t iUniqueID)
{
    emit SignalClose(iNo, iUniqueID);
}

void EntranceGuardWidget::OnCancelAlarm(int iNo, int64_t iUniqueID)
{
    emit SignalCancel(iNo, iUniqueID);
}

void EntranceGuardWidget::OnACSClicked(int iNo, int64_t iUniqueID)
{
    emit SignalACSClicked(iNo, iUniqueID);
}

bool EntranceGuardWidget::IsDoorEnabled(int64_t channelId) const
{
    return m_view == nullptr || m_view->IsDoorEnabled(channelId);
}
