#include "ACS/ACSAuthorityManager/firstentereditwidgetform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxcombobox.h"

namespace {
QLabel* RowLabel(QWidget* form, const char* name)
{
    auto* label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    label->setMinimumSize(60, 22);
    label->setMaximumSize(80, 22);
    return label;
}
} // namespace

void FirstEnterEditWidgetForm::SetupUi(QWidget* form, const ACSServices& services)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("FirstEnterEditWidget"));
    form->resize(566, 654);

    verticalLayout_5 = new QVBoxLayout(form);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(10);
    verticalLayout_5->setContentsMargins(18, 18, 18, 18);
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(6);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(10);

    lbDoorName = RowLabel(form, "lbDoorName");
    gridLayout->addWidget(lbDoorName, 0, 0);
    cmbDoorSelect = new AcsComboBoxTreeCtrl(form, services.deviceManager, services.treeExpand, services.rightManager);
    cmbDoorSelect->setObjectName(QStringLiteral("cmbDoorSelect"));
    cmbDoorSelect->setFixedWidth(200);
    gridLayout->addWidget(cmbDoorSelect, 0, 1);
    lbTimeZone = RowLabel(form, "lbTimeZone");
    gridLayout->addWidget(lbTimeZone, 0, 2);
    cmbTimeZoneSelect = new LXGUI::LXComboBox(form);
    cmbTimeZoneSelect->setObjectName(QStringLiteral("cmbTimeZoneSelect"));
    cmbTimeZoneSelect->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cmbTimeZoneSelect->setMinimumSize(150, 22);
    cmbTimeZoneSelect->setMaximumSize(200, 22);
    gridLayout->addWidget(cmbTimeZoneSelect, 0, 3);
    lbStatus = RowLabel(form, "lbStatus");
    gridLayout->addWidget(lbStatus, 2, 0);
    cmbStatusSelect = new LXGUI::LXComboBox(form);
    cmbStatusSelect->setObjectName(QStringLiteral("cmbStatusSelect"));
    cmbStatusSelect->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cmbStatusSelect->setFixedSize(200, 22);
    gridLayout->addWidget(cmbStatusSelect, 2, 1);
    horizontalLayout_4->addLayout(gridLayout);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_5->addLayout(horizontalLayout_4);

    wdtSelectUser = new ACSUserSelectWidget(form, services.personStore);
    wdtSelectUser->setObjectName(QStringLiteral("wdtSelectUser"));
    QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    wdtSelectUser->setSizePolicy(policy);
    wdtSelectUser->setMinimumSize(0, 400);
    verticalLayout_5->addWidget(wdtSelectUser);

    RetranslateUi(form);
}

void FirstEnterEditWidgetForm::RetranslateUi(QWidget* form)
{
    form->setWindowTitle(QStringLiteral("FirstEnterEditWidget"));
    lbDoorName->setText(QCoreApplication::translate("FirstEnterEditWidget", "Door:"));
    lbTimeZone->setText(QCoreApplication::translate("FirstEnterEditWidget", "Period:"));
    lbStatus->setText(QCoreApplication::translate("FirstEnterEditWidget", "Status:"));
}
