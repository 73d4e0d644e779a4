/*
 * Builds and arranges the tile of a local picture, which has a tall thumbnail form in mode 1 and a
 * flat list form in any other mode. Both the picture and the icon exist from the start, and
 * ArrangeChildren shows one of them and moves the four texts. It must run again after a mode
 * change, because boundingRect follows the mode at once while the children do not.
 */
#include "PlayBackCtrl/LocalRecordAndPicture/localpictureitem.h"

#include "PlayBackCtrl/LocalRecordAndPicture/qgraphicsdelayloadpicitem.h"
#include "lxgui/lxsimpletextitem.h"

LocalPictureItem::LocalPictureItem(qreal x, qreal y, qreal width, qreal height, QGraphicsItem* parent)
    : BackgroundItem(x, y, width, height, parent)
    , m_picture(new QGraphicsDelayLoadPicItem(1, this))
    , m_icon(new QGraphicsPixmapItem(this))
{
    // These two values lead the layout to its local picture branch, where the first three texts
    // are matched against the filter.
    m_isLocal = 1;
    m_isPicture = 1;
    m_mode = 1;
    // The loop variable is a reference to the pointer, so each assignment fills the array itself.
    for (LXGUI::LXSimpleTextItem*& text : m_texts) {
        text = new LXGUI::LXSimpleTextItem(QString(), this);
        text->SetTextPen(QColor(216, 216, 216));
    }
    setFlag(QGraphicsItem::ItemIsSelectable, true);
}

void LocalPictureItem::SetPicture(const QPixmap& pixmap)
{
    m_picture->setPixmap(pixmap);
}

void LocalPictureItem::SetPicturePath(const QString& path)
{
    m_picture->SetPicturePath(path);
}

void LocalPictureItem::SetIcon(const QPixmap& pixmap)
{
    m_icon->setPixmap(pixmap);
}

void LocalPictureItem::SetTexts(const QString& text1, const QString& text2, const QString& text3, const QString& text4)
{
    m_texts[0]->setText(text1);
    m_texts[1]->setText(text2);
    m_texts[2]->setText(text3);
    m_texts[3]->setText(text4);
}

void LocalPictureItem::GetTexts(QString& text1, QString& text2, QString& text3) const
{
    text1 = m_texts[0]->text();
    text2 = m_texts[1]->text();
    text3 = m_texts[2]->text();
}

QString LocalPictureItem::Text(int n) const
{
    return n >= 0 && n < 4 ? m_texts[n]->text() : QString();
}

QRectF LocalPictureItem::boundingRect() const
{
    return SizedRect(180, m_mode == 1 ? 184 : 80);
}

void LocalPictureItem::ArrangeChildren()
{
    const bool thumbnail = m_mode == 1;
    m_picture->setVisible(thumbnail);
    m_icon->setVisible(!thumbnail);
    const QRectF textRect(0, 0, thumbnail ? 180 : 160, 20);
    if (thumbnail)
        m_picture->setPos(2, 10);
    else
        m_icon->setPos(2, 10);
    for (int i = 0; i < 4; ++i) {
        // The third line (i = 2) lands at y 150 as a thumbnail (118 + 32) and at 44 in the list (8
        // + 36).
        m_texts[i]->setPos(thumbnail ? 2 : 20, thumbnail ? 118 + 16 * i : 8 + 18 * i);
        m_texts[i]->SetRect(textRect);
    }
    // The limit goes with the text width: 28 for 180, 24 for 160.
    SetToolTipFromBytes(m_texts[0], thumbnail ? 28 : 24);
    SetToolTipFromBytes(m_texts[1], thumbnail ? 28 : 24);
}
