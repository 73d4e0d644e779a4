#include "MasterSlave/humanattributecolumn.h"

#include <QGraphicsPixmapItem>
#include <QPen>

#include "MasterSlave/humantraitattrimanager.h"
#include "MasterSlave/humantraitlanguage.h"
#include "lxgui/lxsimpletextitem.h"

namespace {
const int kIconSize = 32;

QPixmap Icon(const QPixmap& pixmap)
{
    return pixmap.isNull() ? pixmap
                           : pixmap.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

LXGUI::LXSimpleTextItem* NewStripText(QGraphicsItem* item)
{
    auto* text = new LXGUI::LXSimpleTextItem(QString(), item);
    text->SetTextPen(QPen(QColor(216, 216, 216)));
    // Texts stand above the pictures they are laid over.
    text->setZValue(1);
    return text;
}

HumanAttributeColumn::HumanAttributeColumn(QGraphicsItem* item)
    : m_upperIcon(new QGraphicsPixmapItem(item))
    , m_lowerIcon(new QGraphicsPixmapItem(item))
    , m_hatIcon(new QGraphicsPixmapItem(item))
    , m_bagIcon(new QGraphicsPixmapItem(item))
    , m_upperType(NewStripText(item))
    , m_upperColor(NewStripText(item))
    , m_lowerType(NewStripText(item))
    , m_lowerColor(NewStripText(item))
    , m_hatText(NewStripText(item))
    , m_bagText(NewStripText(item))
{
    for (QGraphicsItem* child : {m_upperIcon, m_lowerIcon, m_hatIcon, m_bagIcon})
        child->setZValue(1);
}

void HumanAttributeColumn::SetAttributes(const HumanAttributes::HumanTraitAttriManager& tables, int upperType,
                                         int upperColor, int lowerType, int lowerColor, int hat, int bag)
{
    m_upperIcon->setPixmap(Icon(tables.GetUpperPixmap(upperType, upperColor)));
    m_lowerIcon->setPixmap(Icon(tables.GetLowerPixmap(lowerType, lowerColor)));
    m_hatIcon->setPixmap(Icon(tables.GetHatPixmap(hat)));
    m_bagIcon->setPixmap(Icon(tables.GetBagPixmap(bag)));
    m_upperType->setText(tables.GetUpperTypeText(upperType));
    m_upperColor->setText(tables.GetUpperColorText(upperType, upperColor));
    m_lowerType->setText(tables.GetLowerTypeText(lowerType));
    m_lowerColor->setText(tables.GetLowerColorText(lowerType, lowerColor));
    m_hatText->setText(tables.GetHatText(hat));
    m_bagText->setText(tables.GetBagText(bag));
}

void HumanAttributeColumn::Place()
{
    const bool chinese = IsHumanTraitChineseLayout();
    const int iconX = chinese ? 114 : 110;
    const int textX = chinese ? 156 : 152;
    m_upperIcon->setPos(iconX, 42);
    m_upperColor->setPos(textX, 40);
    m_upperType->setPos(textX, 58);
    m_lowerIcon->setPos(iconX, 92);
    m_lowerColor->setPos(textX, 94);
    m_lowerType->setPos(textX, 108);
    m_hatIcon->setPos(iconX, 142);
    m_hatText->setPos(textX, 154);
    m_bagIcon->setPos(iconX, 192);
    m_bagText->setPos(textX, 200);
}

void HumanAttributeColumn::SetVisible(bool visible)
{
    for (QGraphicsItem* child : Children())
        child->setVisible(visible);
}

QList<QGraphicsItem*> HumanAttributeColumn::Children() const
{
    return {m_upperIcon, m_lowerIcon, m_hatIcon, m_bagIcon, m_upperType,
            m_upperColor, m_lowerType, m_lowerColor, m_hatText, m_bagText};
}
