/*
 * Builds one small group's widgets: a 26-pixel bar with the name and close button at its left,
 * over a framed table. The parts are children of the given widget, so Qt deletes them with it.
 * Behaviour, model and column widths are left to the owning widget, which calls SetupUi before it
 * uses the pointers.
 */
#include "ACS/ACSAuthorityManager/centralizesmallgroupwidgetform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lxgui/lxbaseview.h"

// Meant for one call on a non-null widget, as it creates new children and a new top-level layout
// each time.
void CentralizeSmallGroupWidgetForm::SetupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("CentralizeSmallGroupWidget"));
    widget->resize(149, 144);

    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(2, 2, 2, 2);

    wdtTop = new QWidget(widget);
    wdtTop->setObjectName(QStringLiteral("wdtTop"));
    wdtTop->setFixedHeight(26);
    wdtTop->setMinimumWidth(100);
    horizontalLayout = new QHBoxLayout(wdtTop);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    wdtLeft = new QWidget(wdtTop);
    wdtLeft->setObjectName(QStringLiteral("wdtLeft"));
    // Of these 100 pixels the margins take 7 and the close button 20, which leaves 73 for the
    // group name. With the button hidden the name gets 93.
    wdtLeft->setFixedSize(100, 26);
    horizontalLayout_2 = new QHBoxLayout(wdtLeft);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(2, 0, 5, 0);
    lblGroupName = new QLabel(wdtLeft);
    lblGroupName->setObjectName(QStringLiteral("lblGroupName"));
    horizontalLayout_2->addWidget(lblGroupName);
    btnClose = new QPushButton(wdtLeft);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFixedSize(20, 20);
    btnClose->setFocusPolicy(Qt::NoFocus);
    horizontalLayout_2->addWidget(btnClose);
    horizontalLayout->addWidget(wdtLeft);

    wdtRight = new QWidget(wdtTop);
    wdtRight->setObjectName(QStringLiteral("wdtRight"));
    wdtRight->setMinimumHeight(22);
    // The stretch gives the rest of the bar to this empty panel. It is a widget and not a spacer,
    // so it can be styled and clicked like the left part.
    horizontalLayout->addWidget(wdtRight, 1);
    verticalLayout->addWidget(wdtTop);

    wdtTable = new QWidget(widget);
    wdtTable->setObjectName(QStringLiteral("wdtTable"));
    verticalLayout_2 = new QVBoxLayout(wdtTable);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(2, 2, 2, 2);
    tbvSmallGroup = new LXGUI::LXTableView(wdtTable);
    tbvSmallGroup->setObjectName(QStringLiteral("tbvSmallGroup"));
    tbvSmallGroup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The height limits have to agree with the fixed height the owner sets, which leaves the table
    // 110 pixels.
    tbvSmallGroup->setMinimumSize(120, 100);
    tbvSmallGroup->setMaximumSize(600, 118);
    tbvSmallGroup->setFrameShape(QFrame::NoFrame);
    tbvSmallGroup->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The tree-based table draws no grid; the property is kept for the style sheet.
    tbvSmallGroup->setProperty("showGrid", false);
    verticalLayout_2->addWidget(tbvSmallGroup);
    verticalLayout->addWidget(wdtTable);

    RetranslateUi(widget);
}

// Needs the label and button from SetupUi. It resets the name too, so a later call has to be
// followed by setting the group's real name again.
void CentralizeSmallGroupWidgetForm::RetranslateUi(QWidget* widget)
{
    widget->setWindowTitle(QCoreApplication::translate("CentralizeSmallGroupWidget", "CentralizeSmallGroupWidget"));
    // Only a starting text, shown until the owner sets a name.
    lblGroupName->setText(QCoreApplication::translate("CentralizeSmallGroupWidget", "Group1"));
    // The button carries no text, so its look comes from styling.
    btnClose->setText(QString());
}
