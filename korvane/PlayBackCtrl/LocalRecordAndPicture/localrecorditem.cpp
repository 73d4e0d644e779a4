#include "PlayBackCtrl/LocalRecordAndPicture/localrecorditem.h"

#include "PlayBackCtrl/LocalRecordAndPicture/checkboxitem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qgraphicsdelayloadpicitem.h"
#include "lxgui/lxsimpletextitem.h"

LocalRecordItem::LocalRecordItem(qreal x, qreal y, qreal width, qreal height, const QPixmap& unchecked,
                                 const QPixmap& checked, QGraphicsItem* parent)
    : BackgroundItem(x, y, width, height, parent)
    , m_picture(new QGraphicsDelayLoadPicItem(0, this))
    , m_icon(new QGraphicsPixmapItem(this))
{
    m_isLocal = 1;
    m_isPicture = 0;
    m_mode = 1;
    for (LXGUI::LXSimpleTextItem*& text : m_texts) {
        text = new LXGUI::LXSimpleTextItem(QString(), this);
        text->SetTextPen(QColor(216, 216, 216));
    }
    m_checkBox = new CheckBoxItem(unchecked, checked, this);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
}

void LocalRecordItem::SetPicture(const QPixmap& pixmap)
{
    m_picture->setPixmap(pixmap);
}

void LocalRecordItem::SetPicturePath(const QString& path)
{
    m_picture->SetPicturePath(path);
}

void LocalRecordItem::SetIcon(const QPixmap& pixmap)
{
    m_icon->setPixmap(pixmap);
}

QPixmap LocalRecordItem::Icon() const
{
    return m_icon->pixmap();
}

void LocalRecordItem::SetTexts(const QString& text1, const QString& text2, const QString& text3, const QString& text4)
{
    m_texts[0]->setText(text1);
    m_texts[1]->setText(text2);
    m_texts[2]->setText(text3);
    m_texts[3]->setText(text4);
}

void LocalRecordItem::GetTexts(QString& text1, QString& text3) const
{
    text1 = m_texts[0]->text();
    text3 = m_texts[2]->text();
}

QString LocalRecordItem::Text(int n) const
{
    return n >= 0 && n < 4 ? m_texts[n]->text() : QString();
}

bool LocalRecordItem::IsChecked() const
{
    return m_checkBox->IsChecked();
}

void LocalRecordItem::SetChecked(bool checked)
{
    m_checkBox->SetChecked(checked);
}

QRectF LocalRecordItem::boundingRect() const
{
    return SizedRect(180, m_mode == 1 ? 188 : 80);
}

void LocalRecordItem::ArrangeChildren()
{
    const bool thumbnail = m_mode == 1;
    m_picture->setVisible(thumbnail);
    m_icon->setVisible(!thumbnail);
    if (thumbnail) {
        m_picture->setPos(2, 10);
        m_checkBox->setPos(5, 128);
        for (int i = 0; i < 4; ++i)
            m_texts[i]->setPos(20, 124 + 16 * i);
        m_texts[0]->SetRect(QRectF(0, 0, 160, 20));
    } else {
        m_icon->setPos(5, 15);
        m_checkBox->setPos(25, 15);
        for (int i = 0; i < 4; ++i)
            m_texts[i]->setPos(45, 10 + 16 * i);
        m_texts[0]->SetRect(QRectF(0, 0, 133, 20));
    }
    SetToolTipFromBytes(m_texts[0], 24);
}
