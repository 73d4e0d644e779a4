#include "MasterSlave/humanfacepiclistitem.h"

#include "MasterSlave/humantraitlanguage.h"
#include "MasterSlave/qgraphicsdelayloadpixitem.h"
#include "lxgui/lxsimpletextitem.h"

namespace {
const int kFaceKind = 4;
}

HumanFacePicListItem::HumanFacePicListItem(qreal x, qreal y, qreal width, qreal height, int style,
                                           QGraphicsItem* parent)
    : HumanPicListItem(x, y, width, height, style, parent)
    , m_person(new QGraphicsDelayLoadPixItem(kFaceKind, this))
    , m_face(new QGraphicsDelayLoadPixItem(kFaceKind, this))
{
}

HumanFacePicListItem::~HumanFacePicListItem() = default;

void HumanFacePicListItem::SetPictures(const QString& personPath, const QString& facePath)
{
    m_person->SetFitMode(m_style == StylePicturesOnly ? QGraphicsDelayLoadPixItem::FitWide
                                                      : QGraphicsDelayLoadPixItem::FitNarrow);
    m_person->SetPictureRole(QGraphicsDelayLoadPixItem::RolePerson);
    m_person->LoadPicture(personPath);
    m_face->SetPictureRole(QGraphicsDelayLoadPixItem::RoleFace);
    m_face->LoadPicture(facePath);
}

void HumanFacePicListItem::UpdateChildren()
{
    m_person->setPos(1, 1);
    m_face->setPos(199, 1);
    AdjustPictureOffset();
    m_time->setPos(136, 255);
    m_time->SetRect(QRectF(0, 0, 120, 30));
    if (m_style == StyleWithAttributes)
        m_column.Place();
    UpdateVisibility();
}

void HumanFacePicListItem::UpdateVisibility()
{
    m_person->setVisible(true);
    m_face->setVisible(true);
    m_time->setVisible(true);
    m_column.SetVisible(m_style == StyleWithAttributes);
}

void HumanFacePicListItem::AdjustPictureOffset()
{
    if (m_person->GetPictureRole() == QGraphicsDelayLoadPixItem::RolePerson)
        m_person->CentreInBox(m_style == StylePicturesOnly ? 192 : HumanTraitNarrowBoxWidth());
}

QRectF HumanFacePicListItem::boundingRect() const
{
    return QRectF(rect().topLeft(), QSizeF(391, 285));
}

void HumanFacePicListItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    PaintFrames(painter, option, widget, {QRect(0, 0, 192, 254), QRect(198, 0, 192, 254)});
}
