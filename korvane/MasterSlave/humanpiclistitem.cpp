#include "MasterSlave/humanpiclistitem.h"

#include "MasterSlave/humantraitattrimanager.h"
#include "lxgui/lxsimpletextitem.h"

HumanPicListItem::HumanPicListItem(qreal x, qreal y, qreal width, qreal height, int style, QGraphicsItem* parent)
    : GraphicsBackgroundItem(x, y, width, height, parent)
    , m_tables(std::make_unique<HumanAttributes::HumanTraitAttriManager>())
    , m_time(NewStripText(this))
    , m_column(this)
{
    m_style = style;
    setFlag(QGraphicsItem::ItemIsSelectable);
}

HumanPicListItem::~HumanPicListItem() = default;

void HumanPicListItem::SetAttributes(int /*sex*/, int upperType, int upperColor, int lowerType, int lowerColor,
                                     int hat, int bag, const QString& timeText)
{
    m_column.SetAttributes(*m_tables, upperType, upperColor, lowerType, lowerColor, hat, bag);
    m_time->setText(timeText);
}
