#include "ACS/ACSAuthorityManager/multicardusergrouplistwidgetform.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxsearchedit.h"

void MultiCardUserGroupListWidgetForm::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("MultiCardUserGroupListWidget"));
    form->setWindowTitle(QStringLiteral("UserGroup"));
    form->resize(731, 563);
    verticalLayout_2 = new QVBoxLayout(form);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(10);
    verticalLayout_2->setContentsMargins(18, 18, 18, 18);

    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(10);
    QFont buttonFont;
    buttonFont.setPointSize(9);
    auto makeButton = [form, &buttonFont, this](const char* name) {
        auto* button = new QPushButton(form);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(20, 24);
        button->setFont(buttonFont);
        button->setFocusPolicy(Qt::NoFocus);
        horizontalLayout_3->addWidget(button);
        return button;
    };
    m_btnAdd = makeButton("m_btnAdd");
    m_btnDel = makeButton("m_btnDel");
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pSearchListBar = new LXGUI::LXSearchEdit(form);
    m_pSearchListBar->setObjectName(QStringLiteral("m_pSearchListBar"));
    m_pSearchListBar->setFixedSize(150, 22);
    horizontalLayout_3->addWidget(m_pSearchListBar);
    verticalLayout_2->addLayout(horizontalLayout_3);

    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    m_pMultiCardUserGroupTablelist = new LXGUI::LXTableView(form);
    m_pMultiCardUserGroupTablelist->setObjectName(QStringLiteral("m_pMultiCardUserGroupTablelist"));
    // The library's header draws and reports the tick-all box of column 0.
    m_pMultiCardUserGroupTablelist->setHeader(
        new LXGUI::LXHeaderView(Qt::Horizontal, m_pMultiCardUserGroupTablelist));
    horizontalLayout_2->addWidget(m_pMultiCardUserGroupTablelist);

    gbBasicInfo = new QWidget(form);
    gbBasicInfo->setObjectName(QStringLiteral("gbBasicInfo"));
    gbBasicInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout = new QVBoxLayout(gbBasicInfo);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    gbDoorGroupTopInfo = new QWidget(gbBasicInfo);
    gbDoorGroupTopInfo->setObjectName(QStringLiteral("gbDoorGroupTopInfo"));
    gbDoorGroupTopInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    gbDoorGroupTopInfo->setFixedHeight(24);
    gbDoorGroupTopInfo->setAutoFillBackground(false);
    horizontalLayout = new QHBoxLayout(gbDoorGroupTopInfo);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    lbDoorGroupInfo = new QLabel(gbDoorGroupTopInfo);
    lbDoorGroupInfo->setObjectName(QStringLiteral("lbDoorGroupInfo"));
    lbDoorGroupInfo->setMinimumSize(60, 22);
    lbDoorGroupInfo->setMaximumSize(150, 22);
    lbDoorGroupInfo->setText(QCoreApplication::translate("MultiCardUserGroupListWidget", "UserList"));
    horizontalLayout->addWidget(lbDoorGroupInfo);
    horizontalLayout->addItem(new QSpacerItem(290, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(gbDoorGroupTopInfo);
    tbvUsers = new LXGUI::LXTableView(gbBasicInfo);
    tbvUsers->setObjectName(QStringLiteral("tbvUsers"));
    verticalLayout->addWidget(tbvUsers);
    horizontalLayout_2->addWidget(gbBasicInfo);
    verticalLayout_2->addLayout(horizontalLayout_2);
}
