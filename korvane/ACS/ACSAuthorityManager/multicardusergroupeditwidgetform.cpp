#include "ACS/ACSAuthorityManager/multicardusergroupeditwidgetform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "facetta/lxlineeditex.h"

void MultiCardUserGroupEditWidgetForm::SetupUi(QWidget* form, MeridModel::ACSUserDataManager* personStore)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("MultiCardUserGroupEditWidget"));
    form->resize(546, 639);
    verticalLayout_5 = new QVBoxLayout(form);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(10);
    verticalLayout_5->setContentsMargins(18, 18, 18, 18);

    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(6);
    lbMultiCardUserGroupName = new QLabel(form);
    lbMultiCardUserGroupName->setObjectName(QStringLiteral("lbMultiCardUserGroupName"));
    lbMultiCardUserGroupName->setMinimumSize(60, 22);
    lbMultiCardUserGroupName->setMaximumSize(100, 22);
    lbMultiCardUserGroupName->setText(
        QCoreApplication::translate("MultiCardUserGroupEditWidget", "MultiCardUserGroupName:"));
    horizontalLayout_3->addWidget(lbMultiCardUserGroupName);
    lineMultiCardUserGroupName = new Facetta::LXLineEditEx(form);
    lineMultiCardUserGroupName->setObjectName(QStringLiteral("lineMultiCardUserGroupName"));
    lineMultiCardUserGroupName->setFixedSize(220, 22);
    lineMultiCardUserGroupName->setEnabled(false);
    horizontalLayout_3->addWidget(lineMultiCardUserGroupName);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_5->addLayout(horizontalLayout_3);

    wdtSelectUser = new ACSUserSelectWidget(form, personStore);
    wdtSelectUser->setObjectName(QStringLiteral("wdtSelectUser"));
    QSizePolicy picker = wdtSelectUser->sizePolicy();
    picker.setHorizontalStretch(1);
    picker.setVerticalStretch(1);
    wdtSelectUser->setSizePolicy(picker);
    verticalLayout_5->addWidget(wdtSelectUser);
}
