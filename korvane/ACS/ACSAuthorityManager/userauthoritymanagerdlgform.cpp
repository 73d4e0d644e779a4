#include "ACS/ACSAuthorityManager/userauthoritymanagerdlgform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxsearchedit.h"
#include "meridcomponent/taltableview.h"

void UserAuthorityManagerDlgForm::SetupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("UserAuthorityManagerDlg"));
    gridLayout = new QGridLayout(page);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    wgtFrame = new QWidget(page);
    wgtFrame->setObjectName(QStringLiteral("wgtFrame"));
    wgtFrame->setFixedWidth(202);
    wgtFrame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    verticalLayout = new QVBoxLayout(wgtFrame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 0, 1, 0);
    wgtTitle = new QWidget(wgtFrame);
    wgtTitle->setObjectName(QStringLiteral("wgtTitle"));
    wgtTitle->setFixedSize(200, 40);
    verticalLayout_2 = new QVBoxLayout(wgtTitle);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(5, 0, 0, 0);
    label = new QLabel(wgtTitle);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumSize(60, 27);
    label->setMaximumSize(180, 27);
    verticalLayout_2->addWidget(label);
    verticalLayout->addWidget(wgtTitle);
    m_pAcsDepTreeWidget = new AccessControlUI::DepTreeWidget(wgtFrame);
    m_pAcsDepTreeWidget->setObjectName(QStringLiteral("m_pAcsDepTreeWidget"));
    m_pAcsDepTreeWidget->setFixedWidth(200);
    verticalLayout->addWidget(m_pAcsDepTreeWidget);
    gridLayout->addWidget(wgtFrame, 0, 0, 2, 1);

    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(40);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(8);
    horizontalLayout->setContentsMargins(11, 11, 11, 11);
    m_pSearchListBar = new LXGUI::LXSearchEdit(widget);
    m_pSearchListBar->setObjectName(QStringLiteral("m_pSearchListBar"));
    m_pSearchListBar->setFixedSize(200, 22);
    horizontalLayout->addWidget(m_pSearchListBar);
    btnException = new AcsExceptionalPromptWidget(widget);
    btnException->setObjectName(QStringLiteral("btnException"));
    btnException->setMinimumSize(60, 38);
    horizontalLayout->addWidget(btnException);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(widget, 0, 1);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    m_pPersonTablelist = new MeridComponent::TalTableView(page);
    m_pPersonTablelist->setObjectName(QStringLiteral("m_pPersonTablelist"));
    m_pPersonTablelist->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout_2->addWidget(m_pPersonTablelist);

    widget_2 = new QWidget(page);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMinimumWidth(200);
    verticalLayout_4 = new QVBoxLayout(widget_2);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 40);
    wdtDoorlist = new QWidget(widget_2);
    wdtDoorlist->setObjectName(QStringLiteral("wdtDoorlist"));
    verticalLayout_3 = new QVBoxLayout(wdtDoorlist);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(1, 1, 1, 1);
    DoorGroupInfoTop = new QFrame(wdtDoorlist);
    DoorGroupInfoTop->setObjectName(QStringLiteral("DoorGroupInfoTop"));
    DoorGroupInfoTop->setMaximumWidth(320);
    DoorGroupInfoTop->setFixedHeight(30);
    DoorGroupInfoTop->setFrameShape(QFrame::StyledPanel);
    DoorGroupInfoTop->setFrameShadow(QFrame::Raised);
    DoorGroupInfoTop->setLineWidth(0);
    horizontalLayout_7 = new QHBoxLayout(DoorGroupInfoTop);
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    horizontalLayout_7->setSpacing(0);
    horizontalLayout_7->setContentsMargins(0, 0, 0, 0);
    lbDoorListInfo = new QLabel(DoorGroupInfoTop);
    lbDoorListInfo->setObjectName(QStringLiteral("lbDoorListInfo"));
    lbDoorListInfo->setMinimumSize(100, 24);
    lbDoorListInfo->setMaximumSize(150, 24);
    horizontalLayout_7->addWidget(lbDoorListInfo);
    horizontalLayout_7->addItem(new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_3->addWidget(DoorGroupInfoTop);
    tableDoorlist = new LXGUI::LXTableView(wdtDoorlist);
    tableDoorlist->setObjectName(QStringLiteral("tableDoorlist"));
    tableDoorlist->setFixedWidth(320);
    tableDoorlist->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    tableDoorlist->setFrameShape(QFrame::NoFrame);
    tableDoorlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalLayout_3->addWidget(tableDoorlist);
    verticalLayout_4->addWidget(wdtDoorlist);
    horizontalLayout_2->addWidget(widget_2);
    gridLayout->addLayout(horizontalLayout_2, 1, 1);

    RetranslateUi();
}

void UserAuthorityManagerDlgForm::RetranslateUi()
{
    label->setText(QCoreApplication::translate("UserAuthorityManagerDlg", "Department Tree"));
    lbDoorListInfo->setText(QCoreApplication::translate("UserAuthorityManagerDlg", "DoorGroupInfo"));
}
