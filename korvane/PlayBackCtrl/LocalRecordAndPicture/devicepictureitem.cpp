#include "PlayBackCtrl/LocalRecordAndPicture/devicepictureitem.h"

#include "PlayBackCtrl/LocalRecordAndPicture/checkboxitem.h"
#include "lxgui/lxsimpletextitem.h"

DevicePictureItem::DevicePictureItem(qreal x, qreal y, qreal width, qreal height, const QPixmap& unchecked,
                                     const QPixmap& checked, QGraphicsItem* parent)
    : BackgroundItem(x, y, width, height, parent)
    , m_checkBox(new CheckBoxItem(unchecked, checked, this))
    , m_icon(new QGraphicsPixmapItem(this))
{
    m_isLocal = 0;
    m_isPicture = 1;
    for (LXGUI::LXSimpleTextItem*& text : m_texts) {
        text = new LXGUI::LXSimpleTextItem(QString(), this);
        text->SetTextPen(QColor(216, 216, 216));
    }
    setFlag(QGraphicsItem::ItemIsSelectable, true);
}

void DevicePictureItem::SetIcon(const QPixmap& pixmap)
{
    m_icon->setPixmap(pixmap);
}

void DevicePictureItem::SetTexts(const QString& text1, const QString& text2, const QString& text3,
                                 const QString& text4)
{
    const QString texts[4] = {text1, text2, text3, text4};
    for (int i = 0; i < 4; ++i) {
        m_texts[i]->setText(texts[i]);
        m_texts[i]->SetRect(QRectF(0, 0, 125, 20));
    }
    SetToolTipFromBytes(m_texts[0], 20);
    SetToolTipFromBytes(m_texts[1], 20);
}

void DevicePictureItem::GetTexts(QString& text1, QString& text2, QString& text3) const
{
    text1 = m_texts[0]->text();
    text2 = m_texts[1]->text();
    text3 = m_texts[2]->text();
}

bool DevicePictureItem::IsChecked() const
{
    return m_checkBox->IsChecked();
}

void DevicePictureItem::SetChecked(bool checked)
{
    m_checkBox->SetChecked(checked);
}

QRectF DevicePictureItem::boundingRect() const
{
    return SizedRect(165, 92);
}

void DevicePictureItem::ArrangeChildren()
{
    m_checkBox->setPos(2, 10);
    m_icon->setPos(20, 10);
    m_texts[0]->setPos(m_mode == 1 ? 40 : 41, 8);
    for (int i = 1; i < 4; ++i)
        m_texts[i]->setPos(40, 8 + 20 * i);
}
