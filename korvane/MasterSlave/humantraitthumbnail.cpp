/*
 * Builds the strip's layout and view in code, then adds one item for the newest record whenever
 * AddNewestPicture is called. The view has to exist before the base class can set it up as a
 * strip.
 */
#include "MasterSlave/humantraitthumbnail.h"

#include <QBoxLayout>

#include "MasterSlave/graphicshorizontallylayout.h"
#include "MasterSlave/humantraitpiclistitem.h"
#include "MasterSlave/humantraitshowview.h"

HumanTraitThumbnail::HumanTraitThumbnail(QWidget* parent)
    : HumanPicThumbnail(parent)
{
    SetupUi();
    // SetUpStrip takes the view that SetupUi has just created, so the two calls cannot be swapped.
    SetUpStrip(m_showArea, GraphicsHorizontallyLayout::Row);
}

void HumanTraitThumbnail::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HumanTraitThumbnail"));
    resize(775, 212);
    setWindowTitle(QStringLiteral("HumanTraitThumbnail"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(9, 10, 9, 0);
    m_showArea = new HumanTraitShowView(this);
    m_showArea->setObjectName(QStringLiteral("showArea"));
    m_showArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(m_showArea);
}

void HumanTraitThumbnail::AddNewestPicture()
{
    HumanTraitPicInfo_t record;
    if (NewestPicture(&record)) {
        auto* item = new HumanTraitPicListItem(0, 0, 192, 284, m_style);
        item->setRect(0, 0, 192, 284);
        const int kind = record.iDetectObject;
        const bool shown = kind == HumanTraitPicInfo_t::ObjectHuman || kind == HumanTraitPicInfo_t::ObjectFace
                           || kind == HumanTraitPicInfo_t::ObjectFaceEvent;
        // A record of another kind still gets an item, but its path is built from an empty picture
        // field.
        item->SetPicture(HumanPicPath(record, shown ? HumanPicFieldText(record.szPicture) : QString()), kind);
        AddStripItem(item, record);
    }
    // Runs even when there was no newest record to add.
    ShowArea()->ApplyShowStyle();
}
