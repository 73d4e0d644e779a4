#include "ACS/ACSAuthorityManager/remotecheckeditwidgetform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxcombobox.h"

void RemoteCheckEditWidgetForm::SetupUi(QWidget* widget, const ACSServices& services)
{
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(18, 18, 18, 10);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(10);

    lbDoor = new QLabel(widget);
    lbDoor->setObjectName(QStringLiteral("lbDoor"));
    lbDoor->setFixedWidth(100);
    gridLayout->addWidget(lbDoor, 0, 0);
    cmbDoorSelect = new AcsComboBoxTreeCtrl(widget, services.deviceManager, services.treeExpand, services.rightManager);
    cmbDoorSelect->setObjectName(QStringLiteral("cmbDoorSelect"));
    cmbDoorSelect->setFixedSize(200, 24);
    gridLayout->addWidget(cmbDoorSelect, 0, 1);

    lbDoorGroupTimeZone = new QLabel(widget);
    lbDoorGroupTimeZone->setObjectName(QStringLiteral("lbDoorGroupTimeZone"));
    lbDoorGroupTimeZone->setFixedSize(100, 22);
    gridLayout->addWidget(lbDoorGroupTimeZone, 1, 0);
    cmbTimeZoneSelect = new LXGUI::LXComboBox(widget);
    cmbTimeZoneSelect->setObjectName(QStringLiteral("cmbTimeZoneSelect"));
    cmbTimeZoneSelect->setFixedSize(200, 24);
    gridLayout->addWidget(cmbTimeZoneSelect, 1, 1);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    verticalLayout->addLayout(gridLayout);
    RetranslateUi();
}

void RemoteCheckEditWidgetForm::RetranslateUi()
{
    lbDoor->setText(QCoreApplication::translate("RemoteCheckEditWidget", "Door:"));
    lbDoorGroupTimeZone->setText(QCoreApplication::translate("RemoteCheckEditWidget", "TimeZone:"));
}
