#pragma once

#include <memory>

#include <QString>

#include "MasterSlave/graphicsbackgrounditem.h"
#include "MasterSlave/humanattributecolumn.h"

class QGraphicsDelayLoadPixItem;
namespace HumanAttributes {
class HumanTraitAttriManager;
}

// A face strip item: the person picture and the face picture side by side, the alarm time under them and,
// with attributes shown, the attribute column inside the person picture's frame.
class HumanFacePicListItem : public GraphicsBackgroundItem
{
public:
    HumanFacePicListItem(qreal x, qreal y, qreal width, qreal height, int style, QGraphicsItem* parent = nullptr);
    ~HumanFacePicListItem() override;

    void SetAttributes(int sex, int upperType, int upperColor, int lowerType, int lowerColor, int hat, int bag,
                       const QString& timeText);
    void SetPictures(const QString& personPath, const QString& facePath);

    void UpdateChildren() override;
    void UpdateVisibility();
    void AdjustPictureOffset();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QGraphicsDelayLoadPixItem* PersonPicture() const { return m_person; }
    QGraphicsDelayLoadPixItem* FacePicture() const { return m_face; }
    LXGUI::LXSimpleTextItem* TimeText() const { return m_time; }
    const HumanAttributeColumn& Attributes() const { return m_column; }

private:
    std::unique_ptr<HumanAttributes::HumanTraitAttriManager> m_tables;
    QGraphicsDelayLoadPixItem* m_person;
    QGraphicsDelayLoadPixItem* m_face;
    LXGUI::LXSimpleTextItem* m_time;
    HumanAttributeColumn m_column;
};
