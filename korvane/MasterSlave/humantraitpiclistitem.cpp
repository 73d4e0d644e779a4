/*
 * Shows one alarm picture with its time, and the attribute column where it applies. SetPicture
 * turns the alarm's kind into a picture role, and that role later decides the centring and whether
 * the column is visible. Call UpdateChildren after the role or style changes, as it places the
 * children and then updates their visibility.
 */
#include "MasterSlave/humantraitpiclistitem.h"

#include "MasterSlave/humantraitlanguage.h"
#include "MasterSlave/humantraitpicinfo.h"
#include "MasterSlave/qgraphicsdelayloadpixitem.h"
#include "lxgui/lxsimpletextitem.h"

namespace {
const int kTraitKind = 3;
}

HumanTraitPicListItem::HumanTraitPicListItem(qreal x, qreal y, qreal width, qreal height, int style,
                                             QGraphicsItem* parent)
    : HumanPicListItem(x, y, width, height, style, parent)
    , m_picture(new QGraphicsDelayLoadPixItem(kTraitKind, this))
{
}

HumanTraitPicListItem::~HumanTraitPicListItem() = default;

void HumanTraitPicListItem::SetPicture(const QString& path, int detectObject)
{
    // Role and fit are set before LoadPicture, so the load starts with the values of this alarm.
    if (detectObject == HumanTraitPicInfo_t::ObjectHuman) {
        m_picture->SetPictureRole(QGraphicsDelayLoadPixItem::RolePerson);
        m_picture->SetFitMode(m_style == StylePicturesOnly ? QGraphicsDelayLoadPixItem::FitWide
                                                           : QGraphicsDelayLoadPixItem::FitNarrow);
    } else if (detectObject == HumanTraitPicInfo_t::ObjectFace) {
        m_picture->SetPictureRole(QGraphicsDelayLoadPixItem::RoleFace);
        m_picture->SetFitMode(QGraphicsDelayLoadPixItem::FitNone);
    } else {
        m_picture->SetPictureRole(QGraphicsDelayLoadPixItem::RoleOther);
        m_picture->SetFitMode(QGraphicsDelayLoadPixItem::FitNone);
    }
    m_picture->LoadPicture(path);
}

void HumanTraitPicListItem::UpdateChildren()
{
    // The base position comes first; in the other order a person picture would go back to (1, 1).
    m_picture->setPos(1, 1);
    AdjustPictureOffset();
    m_time->setPos(37, 255);
    m_time->SetRect(QRectF(0, 0, 120, 30));
    if (m_style == StyleWithAttributes)
        m_column.Place();
    UpdateVisibility();
}

void HumanTraitPicListItem::UpdateVisibility()
{
    m_picture->setVisible(true);
    m_time->setVisible(true);
    m_column.SetVisible(m_style == StyleWithAttributes
                        && m_picture->GetPictureRole() == QGraphicsDelayLoadPixItem::RolePerson);
}

void HumanTraitPicListItem::AdjustPictureOffset()
{
    // Without the column the picture has the full width of 192; with it, 112 or 108 by language.
    if (m_picture->GetPictureRole() == QGraphicsDelayLoadPixItem::RolePerson)
        m_picture->CentreInBox(m_style == StylePicturesOnly ? 192 : HumanTraitNarrowBoxWidth());
}

QRectF HumanTraitPicListItem::boundingRect() const
{
    // The height covers the time row, which ends at 255 + 30 = 285.
    return QRectF(rect().topLeft(), QSizeF(193, 285));
}

void HumanTraitPicListItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    PaintFrames(painter, option, widget, {QRect(0, 0, 192, 254)});
}
