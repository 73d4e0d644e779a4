#include "acsgraphicsview.h"

#include <QScrollBar>

#include "acsgraphicsscene.h"
#include "entranceguardgraphics.h"

namespace {
const int kGroupDataKey = 101;
} // namespace

ACSGraphicsView::ACSGraphicsView(const ACSDoorContext& context, QWidget* parent)
    : QGraphicsView(parent), m_context(context)
{
    // The console's page draws no border around the view; without one from the start the first layout
    // already has the view's whole width.
    setFrameShape(QFrame::NoFrame);
    setScene(new ACSGraphicsScene(this));
}

int ACSGraphicsView::AddDoorGroup(const LXGUI::StructScaleRect& placement, const QString& /*name*/,
                                  const QVariant& data)
{
    if (!scene())
        return -1;
    auto* group = new EntranceGuardGraphics(this, m_context, nullptr);
    m_current = group;
    group->SetScaleRect(placement);
    group->setData(kGroupDataKey, data);
    scene()->addItem(group);
    connect(group, &EntranceGuardGraphics::SignalOpen, this, &ACSGraphicsView::OnOpenDoor);
    connect(group, &EntranceGuardGraphics::SignalClose, this, &ACSGraphicsView::OnCloseDoor);
    connect(group, &EntranceGuardGraphics::SignalCancel, this, &ACSGraphicsView::OnCancelAlarm);
    connect(group, &EntranceGuardGraphics::SignalACSClicked, this, &ACSGraphicsView::OnACSClicked);
    m_groups.append(group);
    group->installEventFilter(this);
    return m_groups.size() - 1;
}

int ACSGraphicsView::AddDoorGroup(const LXGUI::StructScaleRect& placement)
{
    return AddDoorGroup(placement, QString(), QVariant());
}

int ACSGraphicsView::UpdateDoorGroup(int /*index*/, const LXGUI::StructScaleRect& /*placement*/,
                                     const QVariant& /*data*/)
{
    return m_current ? 0 : -1;
}

int ACSGraphicsView::RemoveDoorGroup(const QString& /*name*/)
{
    return m_current ? 0 : -1;
}

EntranceGuardGraphics* ACSGraphicsView::GetDoorGroup(int index) const
{
    return index >= 0 && index < m_groups.size() ? m_groups.at(index) : nullptr;
}

void ACSGraphicsView::ShowDevices(const QVector<int64_t>& ids, bool bDevice)
{
    if (m_current)
        m_current->ShowDevices(ids, bDevice);
}

void ACSGraphicsView::SetDoorState(int iNo, int64_t iUniqueID, bool scroll, DoorType_e code)
{
    if (m_current)
        m_current->SetDoorState(iNo, iUniqueID, scroll, code);
}

void ACSGraphicsView::SetSceneHeight(int height)
{
    if (!scene())
        return;
    const QRect r = viewport()->contentsRect();
    if (height < this->height())
        height = this->height() - 10;
    scene()->setSceneRect(r.x(), r.y(), r.width() - 10, height + 10);
}

void ACSGraphicsView::ScrollTo(int value)
{
    verticalScrollBar()->setSliderPosition(value);
}

bool ACSGraphicsView::eventFilter(QObject* watched, QEvent* event)
{
    const int index = m_groups.indexOf(qobject_cast<EntranceGuardGraphics*>(watched));
    if (index >= 0)
        emit SignalSceneEvent(index, event);
    return QGraphicsView::eventFilter(watched, event);
}

void ACSGraphicsView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (scene())
        scene()->setSceneRect(viewport()->contentsRect());
}

void ACSGraphicsView::OnOpenDoor(int iNo, int64_t iUniqueID)
{
    emit SignalOpen(iNo, iUniqueID);
}

void ACSGraphicsView::OnCloseDoor(int iNo, int64_t iUniqueID)
{
    emit SignalClose(iNo, iUniqueID);
}

void ACSGraphicsView::OnCancelAlarm(int iNo, int64_t iUniqueID)
{
    emit SignalCancel(iNo, iUniqueID);
}

void ACSGraphicsView::OnACSClicked(int iNo, int64_t iUniqueID)
{
    emit SignalACSClicked(iNo, iUniqueID);
}
