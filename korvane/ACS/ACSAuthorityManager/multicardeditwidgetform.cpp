#include "ACS/ACSAuthorityManager/multicardeditwidgetform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"

void MultiCardEditWidgetForm::SetupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("MultiCardEditWidget"));
    widget->resize(410, 603);

    verticalLayout_5 = new QVBoxLayout(widget);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(10);
    verticalLayout_5->setContentsMargins(18, 18, 18, 18);

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(6);
    lbDoor = new QLabel(widget);
    lbDoor->setObjectName(QStringLiteral("lbDoor"));
    lbDoor->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    lbDoor->setMinimumSize(60, 22);
    lbDoor->setMaximumSize(80, 22);
    horizontalLayout_3->addWidget(lbDoor);
    cmbDoorSelect = new AcsComboBoxTreeCtrl(widget);
    cmbDoorSelect->setObjectName(QStringLiteral("cmbDoorSelect"));
    cmbDoorSelect->setMinimumSize(200, 22);
    cmbDoorSelect->setMaximumSize(200, 24);
    horizontalLayout_3->addWidget(cmbDoorSelect);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_5->addLayout(horizontalLayout_3);

    wdtSelectUser = new ACSUserSelectWidget(widget);
    wdtSelectUser->setObjectName(QStringLiteral("wdtSelectUser"));
    QSizePolicy picker(QSizePolicy::Minimum, QSizePolicy::Expanding);
    picker.setHorizontalStretch(1);
    picker.setVerticalStretch(1);
    wdtSelectUser->setSizePolicy(picker);
    verticalLayout_5->addWidget(wdtSelectUser);

    RetranslateUi(widget);
}

void MultiCardEditWidgetForm::RetranslateUi(QWidget* widget)
{
    widget->setWindowTitle(QCoreApplication::translate("MultiCardEditWidget", "MultiCardEditWidget"));
    lbDoor->setText(QCoreApplication::translate("MultiCardEditWidget", "Door:"));
}
