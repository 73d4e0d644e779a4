#include "ACS/ACSAuthorityManager/firstenterdetailwidgetform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "lxgui/lxbaseview.h"

void FirstEnterDetailWidgetForm::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("FirstEnterDetailWidget"));
    form->resize(703, 618);
    form->setWindowTitle(QStringLiteral("FirstEnterDetailWidget"));
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    gbBasicInfo = new QWidget(form);
    gbBasicInfo->setObjectName(QStringLiteral("gbBasicInfo"));
    verticalLayout_2 = new QVBoxLayout(gbBasicInfo);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(1, 1, 1, 10);

    UserInfoTop = new QWidget(gbBasicInfo);
    UserInfoTop->setObjectName(QStringLiteral("UserInfoTop"));
    UserInfoTop->setFixedHeight(24);
    UserInfoTop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalLayout = new QHBoxLayout(UserInfoTop);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    lbUsersInfo = new QLabel(UserInfoTop);
    lbUsersInfo->setObjectName(QStringLiteral("lbUsersInfo"));
    lbUsersInfo->setMinimumSize(100, 22);
    lbUsersInfo->setMaximumSize(150, 22);
    lbUsersInfo->setText(QCoreApplication::translate("FirstEnterDetailWidget", "Person List"));
    horizontalLayout->addWidget(lbUsersInfo);
    horizontalLayout->addItem(new QSpacerItem(582, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addWidget(UserInfoTop);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    tbvUsers = new LXGUI::LXTableView(gbBasicInfo);
    tbvUsers->setObjectName(QStringLiteral("tbvUsers"));
    horizontalLayout_2->addWidget(tbvUsers);
    verticalLayout_2->addLayout(horizontalLayout_2);
    verticalLayout->addWidget(gbBasicInfo);
}
