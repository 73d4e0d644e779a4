/*
 * Builds the groups view in code: the form's layout holds gbBasicInfo, whose own layout stacks a
 * title strip of fixed height over the table.
 */
#include "ACS/ACSAuthorityManager/multicarddetailwidgetform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "lxgui/lxbaseview.h"

void MultiCardDetailWidgetForm::SetupUi(QWidget* form)
{
    // A name the host has already given is kept; only an unnamed form gets the default one.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("MultiCardDetailWidget"));
    form->resize(642, 618);
    form->setWindowTitle(QStringLiteral("MultiCardDetailWidget"));
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    gbBasicInfo = new QWidget(form);
    gbBasicInfo->setObjectName(QStringLiteral("gbBasicInfo"));
    gbBasicInfo->setMinimumHeight(50);
    verticalLayout_2 = new QVBoxLayout(gbBasicInfo);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    // The margin keeps one pixel of gbBasicInfo free on each side of the strip and the table.
    verticalLayout_2->setContentsMargins(1, 1, 1, 1);

    UserGroupInfoTop = new QWidget(gbBasicInfo);
    UserGroupInfoTop->setObjectName(QStringLiteral("UserGroupInfoTop"));
    UserGroupInfoTop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    UserGroupInfoTop->setFixedHeight(24);
    horizontalLayout = new QHBoxLayout(UserGroupInfoTop);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    lbUsersInfo = new QLabel(UserGroupInfoTop);
    lbUsersInfo->setObjectName(QStringLiteral("lbUsersInfo"));
    lbUsersInfo->setMinimumSize(100, 22);
    lbUsersInfo->setMaximumSize(150, 22);
    // The struct is no QObject and has no tr() of its own, so the translation context is spelled
    // out. The text is looked up once, here.
    lbUsersInfo->setText(QCoreApplication::translate("MultiCardDetailWidget", "UserGroupDetail"));
    horizontalLayout->addWidget(lbUsersInfo);
    // This expanding spacer takes up the spare width, which keeps the label at the left behind the
    // fixed gap of 5 pixels.
    horizontalLayout->addItem(new QSpacerItem(529, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addWidget(UserGroupInfoTop);

    // The layout is created without a parent; addLayout below hands it to verticalLayout_2, which
    // then owns it.
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    tbvUsers = new LXGUI::LXTableView(gbBasicInfo);
    tbvUsers->setObjectName(QStringLiteral("tbvUsers"));
    horizontalLayout_2->addWidget(tbvUsers);
    verticalLayout_2->addLayout(horizontalLayout_2);
    verticalLayout->addWidget(gbBasicInfo);
}
