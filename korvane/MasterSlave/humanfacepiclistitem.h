#pragma once

#include <QString>

#include "MasterSlave/humanpiclistitem.h"

class QGraphicsDelayLoadPixItem;

// A face strip item: the person picture and the face picture side by side, the alarm time under them and,
// with attributes shown, the attribute column inside the person picture's frame.
class HumanFacePicListItem : public HumanPicListItem
{
public:
    HumanFacePicListItem(qreal x, qreal y, qreal width, qreal height, int style, QGraphicsItem* parent = nullptr);
    ~HumanFacePicListItem() override;

    void SetPictures(const QString& personPath, const QString& facePath);

    void UpdateChildren() override;
    void UpdateVisibility();
    void AdjustPictureOffset();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QGraphicsDelayLoadPixItem* PersonPicture() const { return m_person; }
    QGraphicsDelayLoadPixItem* FacePicture() const { return m_face; }

private:
    QGraphicsDelayLoadPixItem* m_person;
    QGraphicsDelayLoadPixItem* m_face;
};
