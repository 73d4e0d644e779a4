#include "AlarmCtrl/qivsruledraw.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include "AlarmCtrl/qivsruleparser.h"

QIvsRuleDraw::QIvsRuleDraw() = default;

QIvsRuleDraw::~QIvsRuleDraw() = default;

int QIvsRuleDraw::MapX(int x) const
{
    return static_cast<int>(m_target.left() + static_cast<double>(m_target.width()) / RuleScale * x + 0.5);
}

int QIvsRuleDraw::MapY(int y) const
{
    return static_cast<int>(m_target.top() + static_cast<double>(m_target.height()) / RuleScale * y + 0.5);
}

void QIvsRuleDraw::Draw(QPainter* painter, QIvsRuleParser* parser, const QRect& target)
{
    m_pParser = parser;
    m_target = target;
    if (!painter || !parser)
        return;

    painter->save();
    painter->setPen(QPen(QColor(255, 0, 0, 255), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    const int count = parser->GetObjectCount();
    for (int i = 0; i < count; ++i) {
        QRect box;
        if (parser->GetObjectRect(i, box) != 0)
            continue;
        const int left = MapX(box.left());
        const int top = MapY(box.top());
        const int right = MapX(box.right());
        const int bottom = MapY(box.bottom());
        // A box that maps to a line or a point is left out.
        if (right <= left || bottom <= top)
            continue;
        QPolygon outline;
        outline << QPoint(left, top) << QPoint(right, top) << QPoint(right, bottom) << QPoint(left, bottom);
        painter->drawPolygon(outline);
    }
    painter->restore();
}
