#pragma once

#include <QList>

class QGraphicsItem;
class QGraphicsPixmapItem;
namespace LXGUI {
class LXSimpleTextItem;
}
namespace HumanAttributes {
class HumanTraitAttriManager;
struct HumanAttributesInfo;
}

// The attribute column of a strip item: clothing, hat and bag icons with their texts, beside the person
// picture. The children belong to the item given at construction.
class HumanAttributeColumn
{
public:
    explicit HumanAttributeColumn(QGraphicsItem* item);

    void SetAttributes(const HumanAttributes::HumanTraitAttriManager& tables, int upperType, int upperColor,
                       int lowerType, int lowerColor, int hat, int bag);
    // Places the column at its x for the interface language.
    void Place();
    void SetVisible(bool visible);

    QGraphicsPixmapItem* UpperIcon() const { return m_upperIcon; }
    QGraphicsPixmapItem* LowerIcon() const { return m_lowerIcon; }
    QGraphicsPixmapItem* HatIcon() const { return m_hatIcon; }
    QGraphicsPixmapItem* BagIcon() const { return m_bagIcon; }
    LXGUI::LXSimpleTextItem* UpperTypeText() const { return m_upperType; }
    LXGUI::LXSimpleTextItem* UpperColorText() const { return m_upperColor; }
    LXGUI::LXSimpleTextItem* LowerTypeText() const { return m_lowerType; }
    LXGUI::LXSimpleTextItem* LowerColorText() const { return m_lowerColor; }
    LXGUI::LXSimpleTextItem* HatText() const { return m_hatText; }
    LXGUI::LXSimpleTextItem* BagText() const { return m_bagText; }

private:
    QList<QGraphicsItem*> Children() const;

    QGraphicsPixmapItem* m_upperIcon;
    QGraphicsPixmapItem* m_lowerIcon;
    QGraphicsPixmapItem* m_hatIcon;
    QGraphicsPixmapItem* m_bagIcon;
    LXGUI::LXSimpleTextItem* m_upperType;
    LXGUI::LXSimpleTextItem* m_upperColor;
    LXGUI::LXSimpleTextItem* m_lowerType;
    LXGUI::LXSimpleTextItem* m_lowerColor;
    LXGUI::LXSimpleTextItem* m_hatText;
    LXGUI::LXSimpleTextItem* m_bagText;
};

// A text child of a strip item: empty, in the strips' text colour.
LXGUI::LXSimpleTextItem* NewStripText(QGraphicsItem* item);
