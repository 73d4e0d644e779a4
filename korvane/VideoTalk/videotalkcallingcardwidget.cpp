/*
 * Holds the cards of the address-book scene, passes their signals on to the page and arranges them
 * in a grid. AddCard creates and wires a card but gives it no place, so LayoutCards has to follow
 * once the cards are added. The layout works from the scene's rectangle and answers with the
 * height the rows need. Updates find a card by its number and change the first match.
 */
#include "VideoTalk/videotalkcallingcardwidget.h"

#include <QGraphicsScene>

#include "VideoTalk/videotalkcallingcard.h"

namespace {
// Card height 130 plus a gap of 10, so rows start 140 apart.
constexpr int kRowPitch = VideoTalkCallingCard::kHeight + 10;
constexpr int kTop = 10;
constexpr int kLeft = 5;
}

VideoTalkCallingCardWidget::VideoTalkCallingCardWidget(const VideoTalkCardServices& services, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , m_services(services)
{
}

VideoTalkCallingCardWidget::~VideoTalkCallingCardWidget()
{
    // The cards are child items as well. Each leaves its parent when deleted, so the base
    // destructor does not delete it again.
    ClearCards();
}

void VideoTalkCallingCardWidget::ClearCards()
{
    // The member list is emptied before the first delete, so code that runs during the deletions
    // finds no dying card in it.
    const QList<VideoTalkCallingCard*> cards = m_lstCards;
    m_lstCards.clear();
    for (VideoTalkCallingCard* card : cards)
        delete card;
}

void VideoTalkCallingCardWidget::AddCard(const QString& number, int building, int unit, int room, bool online,
                                         const QString& name, const QString& phone)
{
    // Building 3, unit 2, room 501 gives "3#2#501" here and "2-501" as the short address.
    const QString fullAddress = QStringLiteral("%1#%2#%3").arg(building).arg(unit).arg(room);
    const QString shortAddress = QStringLiteral("%1-%2").arg(unit).arg(room);
    auto* card = new VideoTalkCallingCard(m_services, this);
    card->SetContactInfo(number, fullAddress, shortAddress);
    card->SetRemark(name, phone);
    card->SetOnline(online);
    m_lstCards.append(card);
    connect(card, &VideoTalkCallingCard::SignalMousePress, this, &VideoTalkCallingCardWidget::OnMousePress);
    connect(card, &VideoTalkCallingCard::SignalCall, this, &VideoTalkCallingCardWidget::SignalCall);
    connect(card, &VideoTalkCallingCard::SignalModifyRemark, this, &VideoTalkCallingCardWidget::SignalModifyRemark);
}

// Does nothing for an unknown number, and emits no SignalModifyRemark, since SetRemark only stores
// and repaints.
void VideoTalkCallingCardWidget::UpdateCardRemark(const QString& number, const QString& name, const QString& phone)
{
    for (VideoTalkCallingCard* card : qAsConst(m_lstCards)) {
        if (card->GetNumber() == number) {
            card->SetRemark(name, phone);
            return;
        }
    }
}

void VideoTalkCallingCardWidget::UpdateCardOnline(const QString& number, bool online)
{
    for (VideoTalkCallingCard* card : qAsConst(m_lstCards)) {
        if (card->GetNumber() == number) {
            card->SetOnline(online);
            return;
        }
    }
}

void VideoTalkCallingCardWidget::LayoutCards()
{
    if (scene())
        OnSceneRectChanged(scene()->sceneRect());
}

void VideoTalkCallingCardWidget::OnMousePress(QString strNumber)
{
    for (VideoTalkCallingCard* card : qAsConst(m_lstCards)) {
        if (card->GetNumber() != strNumber)
            card->SetSelected(false);
    }
    // Emitted after the loop, because the page may rebuild the cards in answer to it.
    emit SignalMousePress(strNumber);
}

void VideoTalkCallingCardWidget::OnSceneRectChanged(QRectF rtScene)
{
    const int x = static_cast<int>(rtScene.x());
    const int y = static_cast<int>(rtScene.y());
    const int right = static_cast<int>(rtScene.x() + rtScene.width());
    const int bottom = static_cast<int>(rtScene.y() + rtScene.height());
    setGeometry(QRectF(x, y, right - x, bottom - y));

    const int w = static_cast<int>(rtScene.width());
    m_iLayoutWidth = w;
    // For a width of 1000 there are 4 columns and the gap is (1000 - 10 - 840) / 3 = 50. Cards
    // start at x 5, 265, 525 and 785, and the last ends at 995.
    const int cols = m_iLayoutWidth / VideoTalkCallingCard::kWidth;
    // Below 420 only one column or none fits: the cards stay where they are and no height is
    // reported. The return also keeps the gap's divisor from being zero.
    if (cols < 2)
        return;
    // The spare width goes evenly between the columns; integer division truncates toward zero.
    const int gap = (w - 10 - cols * VideoTalkCallingCard::kWidth) / (cols - 1);
    const int count = m_lstCards.size();
    for (int k = 0; k < count; ++k) {
        const int c = k % cols;
        const int r = k / cols;
        VideoTalkCallingCard* card = m_lstCards.at(k);
        card->setGeometry(kLeft + c * (VideoTalkCallingCard::kWidth + gap), kTop + r * kRowPitch,
                          VideoTalkCallingCard::kWidth, VideoTalkCallingCard::kHeight);
        card->show();
    }
    // Rounds up: 9 cards in 4 columns need 3 rows, which makes the height 10 + 3 * 140 = 430.
    const int rows = (count + cols - 1) / cols;
    emit SignalHeightChanged(count == 0 ? kTop : kTop + rows * kRowPitch);
}
