/*
 * Shows the calling cards in a scene of its own, hands card calls to a single container item and
 * re-emits that item's signals. Size information runs both ways: a resize sets the scene rectangle
 * to the viewport and the change is signalled to the container, while a height the container
 * reports arrives in OnHeightChanged, which sets the rectangle again. The connections are direct,
 * so the slots run inside the call that triggered them.
 */
#include "VideoTalk/videotalkaddresslistview.h"

#include <QResizeEvent>

#include "VideoTalk/videotalkaddresslistscene.h"
#include "VideoTalk/videotalkcallingcardwidget.h"

VideoTalkAddressListView::VideoTalkAddressListView(const VideoTalkCardServices& services, QWidget* parent)
    : QGraphicsView(parent)
{
    m_pScene = new VideoTalkAddressListScene(this);
    // A fixed rectangle from the start: a scene that grew with its items would re-run the layout on every
    // card it moves.
    m_pScene->setSceneRect(viewport()->contentsRect());
    setScene(m_pScene);
    m_pCardWidget = new VideoTalkCallingCardWidget(services);
    m_pScene->addItem(m_pCardWidget);

    // The container's layout slot is its own business; the view only wires it to the scene.
    connect(m_pScene, SIGNAL(sceneRectChanged(QRectF)), m_pCardWidget, SLOT(OnSceneRectChanged(QRectF)),
            Qt::DirectConnection);
    connect(m_pCardWidget, &VideoTalkCallingCardWidget::SignalMousePress, this,
            &VideoTalkAddressListView::SignalMousePress, Qt::DirectConnection);
    connect(m_pCardWidget, &VideoTalkCallingCardWidget::SignalCall, this, &VideoTalkAddressListView::SignalCall,
            Qt::DirectConnection);
    connect(m_pCardWidget, &VideoTalkCallingCardWidget::SignalModifyRemark, this,
            &VideoTalkAddressListView::SignalModifyRemark, Qt::DirectConnection);
    connect(m_pCardWidget, &VideoTalkCallingCardWidget::SignalHeightChanged, this,
            &VideoTalkAddressListView::OnHeightChanged, Qt::DirectConnection);
}

VideoTalkAddressListView::~VideoTalkAddressListView()
{
    // The container is taken out and deleted while the scene still exists; the scene is a child of
    // the view, goes later and deletes any items it still holds.
    if (scene()) {
        scene()->removeItem(m_pCardWidget);
        delete m_pCardWidget;
        m_pCardWidget = nullptr;
    }
}

void VideoTalkAddressListView::ClearCards()
{
    m_pCardWidget->ClearCards();
}

void VideoTalkAddressListView::AddCard(const QString& number, int building, int unit, int room, bool online,
                                       const QString& name, const QString& phone)
{
    m_pCardWidget->AddCard(number, building, unit, room, online, name, phone);
}

void VideoTalkAddressListView::UpdateCardRemark(const QString& number, const QString& name, const QString& phone)
{
    m_pCardWidget->UpdateCardRemark(number, name, phone);
}

void VideoTalkAddressListView::UpdateCardOnline(const QString& number, bool online)
{
    m_pCardWidget->UpdateCardOnline(number, online);
}

void VideoTalkAddressListView::LayoutCards()
{
    m_pCardWidget->LayoutCards();
}

void VideoTalkAddressListView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (scene())
        scene()->setSceneRect(viewport()->contentsRect());
}

void VideoTalkAddressListView::OnHeightChanged(int iHeight)
{
    if (!scene())
        return;
    const QRect r = viewport()->contentsRect();
    // The scene is never lower than the viewport. With a viewport of 800 by 600, a height of 1500
    // gives 790 by 1500 and a height of 400 gives 790 by 600.
    scene()->setSceneRect(r.x(), r.y(), r.width() - 10, qMax(iHeight, r.height()));
}
