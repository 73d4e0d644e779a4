#pragma once

#include <memory>

#include <QString>

#include "MasterSlave/graphicsbackgrounditem.h"
#include "MasterSlave/humanattributecolumn.h"

class QGraphicsDelayLoadPixItem;
namespace HumanAttributes {
class HumanTraitAttriManager;
}

// A human-trait strip item: one picture (person, face or other, by the alarm's detect-object kind) with
// the alarm time under it; a person picture shows the attribute column when attributes are on.
class HumanTraitPicListItem : public GraphicsBackgroundItem
{
public:
    HumanTraitPicListItem(qreal x, qreal y, qreal width, qreal height, int style, QGraphicsItem* parent = nullptr);
    ~HumanTraitPicListItem() override;

    void SetAttributes(int sex, int upperType, int upperColor, int lowerType, int lowerColor, int hat, int bag,
                       const QString& timeText);
    void SetPicture(const QString& path, int detectObject);

    void UpdateChildren() override;
    void UpdateVisibility();
    void AdjustPictureOffset();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QGraphicsDelayLoadPixItem* Picture() const { return m_picture; }
    LXGUI::LXSimpleTextItem* TimeText() const { return m_time; }
    const HumanAttributeColumn& Attributes() const { return m_column; }

private:
    std::unique_ptr<HumanAttributes::HumanTraitAttriManager> m_tables;
    QGraphicsDelayLoadPixItem* m_picture;
    LXGUI::LXSimpleTextItem* m_time;
    HumanAttributeColumn m_column;
};
