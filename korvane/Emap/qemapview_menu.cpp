/*
 * Hands the online cameras of the canvas to the strip or the wall, and walks the canvas's door
 * items for door commands and door events. Both windows follow one pattern: opening closes the
 * previous one first, stops there when no camera is online, and ties the window's needClose to the
 * close slot. The canvas keeps the one lit item, so closing the strip and lighting another camera
 * both go through it.
 */
#include "Emap/qemapview.h"

#include <QStringList>

#include "Emap/emaprealview.h"
#include "Emap/emapoperationright.h"
#include "Emap/graphicsitems.h"
#include "Emap/mapshowvideowidget.h"
#include "Emap/maptvwall.h"

// The commands of a map window's menu: the task strip and the TV wall that play the map's cameras, and the
// doors of the map.

namespace {
const int kKindLastVideo = 2;
const int kKindDoor = 4;
} // namespace

QList<QByteArray> QEmapView::OnlineVideoChannels() const
{
    QList<QByteArray> channels;
    for (const graphicsItems* item : m_canvas->GetItems()) {
        if (item->IsOnline() && item->GetKind() <= kKindLastVideo)
            channels << QByteArray::fromStdString(EmapRealView::ChannelIdOf(item));
    }
    return channels;
}

void QEmapView::onOpenTaskView()
{
    // With no camera online the old strip still goes, and its highlight with it.
    onCloseTaskView();
    const QList<QByteArray> channels = OnlineVideoChannels();
    if (channels.isEmpty())
        return;
    m_taskView = new MapShowVideoWidget(channels, this);
    // The strip's first camera is lit by hand, because highLight is connected only afterwards.
    onHighLight(m_taskView->GetCurrentChannel());
    connect(m_taskView, &MapShowVideoWidget::needClose, this, &QEmapView::onCloseTaskView);
    connect(m_taskView, &MapShowVideoWidget::highLight, this, &QEmapView::onHighLight);
    m_taskView->show();
}

void QEmapView::onCloseTaskView()
{
    if (m_taskView == nullptr)
        return;
    // The strip may be the one asking (its close button): it goes once its own call has returned.
    m_taskView->hide();
    m_taskView->deleteLater();
    m_taskView = nullptr;
    if (graphicsItems* lit = m_canvas->GetHighlightItem())
        lit->SetHighlight(false);
    m_canvas->SetHighlightItem(nullptr);
}

void QEmapView::onHighLight(QByteArray channelId)
{
    // Fields 0 and 3 are the device id and the channel: "12$1$0$3" means channel 3 of device 12.
    // With fewer than four fields the lit item stays as it is.
    const QList<QByteArray> fields = channelId.split('$');
    if (fields.size() < 4)
        return;
    const int channel = fields[3].toInt();
    graphicsItems* found = nullptr;
    for (graphicsItems* item : m_canvas->GetDeviceItems(fields[0].toLongLong())) {
        // An item without a channel of its own (below 0) answers for channel 0.
        if (item->GetKind() <= kKindLastVideo &&
            (item->GetChannel() == channel || (item->GetChannel() < 0 && channel == 0))) {
            found = item;
            break;
        }
    }
    // The old item goes dark even when no item matches; the canvas then holds null.
    if (graphicsItems* lit = m_canvas->GetHighlightItem())
        lit->SetHighlight(false);
    m_canvas->SetHighlightItem(found);
    if (found != nullptr)
        found->SetHighlight(true);
}

void QEmapView::onOpenTvWall()
{
    onCloseTvWall();
    const QList<QByteArray> channels = OnlineVideoChannels();
    if (channels.isEmpty())
        return;
    m_tvWall = new MapTVWall(channels, this);
    // Queued, so the wall is closed only after its own emitting call has returned.
    connect(m_tvWall, &MapTVWall::needClose, this, &QEmapView::onCloseTvWall, Qt::QueuedConnection);
    m_tvWall->show();
}

void QEmapView::onCloseTvWall()
{
    if (m_tvWall == nullptr)
        return;
    m_tvWall->close();
    m_tvWall->deleteLater();
    m_tvWall = nullptr;
}

void QEmapView::SetTvWallVisible(bool visible)
{
    if (m_tvWall != nullptr)
        m_tvWall->setVisible(visible);
}

void QEmapView::CheckDoorItems(bool* canOpen, bool* canClose) const
{
    // Either pointer may be null. Both flags can end up true, when the map has open and closed
    // doors.
    if (canOpen != nullptr)
        *canOpen = false;
    if (canClose != nullptr)
        *canClose = false;
    for (const graphicsItems* item : m_canvas->GetItems()) {
        if (item->GetKind() != kKindDoor)
            continue;
        if (item->IsDoorOpen()) {
            if (canClose != nullptr)
                *canClose = true;
        } else if (canOpen != nullptr) {
            *canOpen = true;
        }
    }
}

void QEmapView::onOpenAllDoor()
{
    CommandAllDoors(true);
}

void QEmapView::onCloseAllDoor()
{
    CommandAllDoors(false);
}

void QEmapView::CommandAllDoors(bool open)
{
    // Passed until the first refusal, then null for the doors that follow.
    QWidget* refusalParent = this;
    for (graphicsItems* item : m_canvas->GetItems()) {
        // Doors without a channel and doors already in the wanted state get no command.
        if (item->GetKind() != kKindDoor || item->GetChannel() < 0 || item->IsDoorOpen() == open)
            continue;
        // A refused operator is told once; every door is logged.
        if (!EmapOperationRight::MayCommandDoor(refusalParent, item->GetDeviceId(), item->GetChannel(), open)) {
            refusalParent = nullptr;
            continue;
        }
        item->SendDoorCommand(open);
    }
}

void QEmapView::onDoorEvent(int kind, qint64 deviceId, int channel)
{
    if (kind != 0 && kind != 1)
        return;
    // No break: a door placed twice on the map changes at both places.
    for (graphicsItems* item : m_canvas->GetDeviceItems(deviceId)) {
        if (item->GetKind() == kKindDoor && item->GetChannel() == channel)
            item->SetDoorOpen(kind == 0);
    }
}
