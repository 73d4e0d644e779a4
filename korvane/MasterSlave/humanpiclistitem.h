#pragma once

#include <memory>

#include <QString>

#include "MasterSlave/graphicsbackgrounditem.h"
#include "MasterSlave/humanattributecolumn.h"

namespace HumanAttributes {
class HumanTraitAttriManager;
}
namespace LXGUI {
class LXSimpleTextItem;
}

// What the face and human-trait strip items share: their own attribute tables, the alarm time under the
// pictures and the attribute column, drawn above the pictures.
class HumanPicListItem : public GraphicsBackgroundItem
{
public:
    ~HumanPicListItem() override;

    // The sex code is not shown.
    void SetAttributes(int sex, int upperType, int upperColor, int lowerType, int lowerColor, int hat, int bag,
                       const QString& timeText);

    LXGUI::LXSimpleTextItem* TimeText() const { return m_time; }
    const HumanAttributeColumn& Attributes() const { return m_column; }

protected:
    HumanPicListItem(qreal x, qreal y, qreal width, qreal height, int style, QGraphicsItem* parent);

    std::unique_ptr<HumanAttributes::HumanTraitAttriManager> m_tables;
    LXGUI::LXSimpleTextItem* m_time;
    HumanAttributeColumn m_column;
};
