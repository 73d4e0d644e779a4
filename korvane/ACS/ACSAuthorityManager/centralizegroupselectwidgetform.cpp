/*
 * Builds the fixed parts of the group selector: a one-row grid with the captioned device tree in
 * column 0, a 20-pixel gap in column 1 and the group area in column 2. SetupUi creates parents
 * before their children, so Qt's object tree owns the widgets and the struct only keeps plain
 * pointers to them. Two containers, wgtAddGroup and wdtGroups, are left empty here for the
 * selector to fill. RetranslateUi sets the texts at the end, once the label it writes to exists.
 */
#include "ACS/ACSAuthorityManager/centralizegroupselectwidgetform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/centralizetreewidget.h"

// Call it once per widget, which must not be null. A second call would create another set of
// children and overwrite the pointers to the first, and Qt refuses a second layout on a widget
// that already has one.
void CentralizeGroupSelectWidgetForm::SetupUi(QWidget* widget)
{
    // A name the owner set earlier is kept, because style sheets and findChild can select by
    // object name.
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("CentralizeGroupSelectWidget"));
    widget->resize(605, 417);
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    wgtFrame = new QWidget(widget);
    wgtFrame->setObjectName(QStringLiteral("wgtFrame"));
    verticalLayout_2 = new QVBoxLayout(wgtFrame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(2, 2, 2, 2);

    wgtTitle = new QWidget(wgtFrame);
    wgtTitle->setObjectName(QStringLiteral("wgtTitle"));
    // The fixed vertical policy holds the caption strip at its size hint, within the 22 to 30
    // pixels set below, so spare height is left for the tree.
    wgtTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    wgtTitle->setMinimumHeight(22);
    wgtTitle->setMaximumHeight(30);
    verticalLayout_3 = new QVBoxLayout(wgtTitle);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(5, 0, 0, 0);
    lblUnSelectPoint = new QLabel(wgtTitle);
    lblUnSelectPoint->setObjectName(QStringLiteral("lblUnSelectPoint"));
    lblUnSelectPoint->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lblUnSelectPoint->setMinimumSize(200, 22);
    // With the left margin of 5, the widest caption takes 225 pixels and still fits over the
    // 230-pixel tree.
    lblUnSelectPoint->setMaximumSize(220, 24);
    verticalLayout_3->addWidget(lblUnSelectPoint);
    verticalLayout_2->addWidget(wgtTitle);

    DeviceTreeWidget = new AccessControlUI::CentralizeTreeWidget(wgtFrame);
    DeviceTreeWidget->setObjectName(QStringLiteral("DeviceTreeWidget"));
    DeviceTreeWidget->setFixedWidth(230);
    // Stretch 1 against the title's 0 gives the tree the extra height when the window grows.
    verticalLayout_2->addWidget(DeviceTreeWidget, 1);
    gridLayout->addWidget(wgtFrame, 0, 0);

    // The grid's own spacing is 0, so this spacer makes the gap between tree and groups. The
    // layout takes ownership of it.
    gridLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 1);

    wgtGroups = new QWidget(widget);
    wgtGroups->setObjectName(QStringLiteral("wgtGroups"));
    wgtGroups->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    wgtGroups->setMaximumWidth(500);
    verticalLayout_4 = new QVBoxLayout(wgtGroups);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);

    // This strip lies outside the scroll area, so its contents stay in view however far the groups
    // below are scrolled.
    wgtAddGroup = new QWidget(wgtGroups);
    wgtAddGroup->setObjectName(QStringLiteral("wgtAddGroup"));
    wgtAddGroup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    wgtAddGroup->setFixedHeight(50);
    wgtAddGroup->setMinimumWidth(250);
    wgtAddGroup->setMaximumWidth(450);
    horizontalLayout = new QHBoxLayout(wgtAddGroup);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout_4->addWidget(wgtAddGroup);

    wdtSmallGroups = new QWidget(wgtGroups);
    wdtSmallGroups->setObjectName(QStringLiteral("wdtSmallGroups"));
    wdtSmallGroups->setMinimumWidth(100);
    wdtSmallGroups->setMaximumWidth(2000);
    verticalLayout = new QVBoxLayout(wdtSmallGroups);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(wdtSmallGroups);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    QSizePolicy stretch(QSizePolicy::Preferred, QSizePolicy::Preferred);
    stretch.setHorizontalStretch(1);
    stretch.setVerticalStretch(1);
    scrollArea->setSizePolicy(stretch);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setLineWidth(0);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the contents follow the viewport's size. Without it they would keep the geometry they
    // are given below.
    scrollArea->setWidgetResizable(true);

    // Created without a parent because setWidget further down reparents it into the scroll area,
    // which then owns it.
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 351, 367);
    verticalLayout_6 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setSpacing(0);
    verticalLayout_6->setContentsMargins(0, 0, 5, 10);
    wdtGroups = new QWidget(scrollAreaWidgetContents);
    wdtGroups->setObjectName(QStringLiteral("wdtGroups"));
    wdtGroups->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The 200 here and the 5-pixel right margin around it give the contents a minimum width of
    // 205. In a narrower viewport the horizontal scroll bar appears.
    wdtGroups->setMinimumWidth(200);
    wdtGroups->setMaximumWidth(400);
    verticalLayout_5 = new QVBoxLayout(wdtGroups);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(0);
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    verticalLayout_6->addWidget(wdtGroups);
    // Keeps the groups at the top.
    verticalLayout_6->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Comes after the contents have their layout, since Qt expects the layout to be in place when
    // the widget is handed over.
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);
    verticalLayout_4->addWidget(wdtSmallGroups);
    gridLayout->addWidget(wgtGroups, 0, 2);

    RetranslateUi(widget);
}

// Writes only texts, so it can be repeated after a language change, but not before SetupUi, when
// the label pointer is still null.
void CentralizeGroupSelectWidgetForm::RetranslateUi(QWidget* widget)
{
    // The struct is no QObject and has no tr(), so the translation context is named explicitly. It
    // has to match the context in the translation files.
    widget->setWindowTitle(QCoreApplication::translate("CentralizeGroupSelectWidget", "CentralizeGroupSelectWidget"));
    lblUnSelectPoint->setText(QCoreApplication::translate("CentralizeGroupSelectWidget", "Please select"));
}
