#pragma once

#include <QString>

#include "MasterSlave/humanpiclistitem.h"

class QGraphicsDelayLoadPixItem;

// A human-trait strip item: one picture (person, face or other, by the alarm's detect-object kind) with
// the alarm time under it; a person picture shows the attribute column when attributes are on.
class HumanTraitPicListItem : public HumanPicListItem
{
public:
    HumanTraitPicListItem(qreal x, qreal y, qreal width, qreal height, int style, QGraphicsItem* parent = nullptr);
    ~HumanTraitPicListItem() override;

    void SetPicture(const QString& path, int detectObject);

    void UpdateChildren() override;
    void UpdateVisibility();
    void AdjustPictureOffset();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QGraphicsDelayLoadPixItem* Picture() const { return m_picture; }

private:
    QGraphicsDelayLoadPixItem* m_picture;
};
