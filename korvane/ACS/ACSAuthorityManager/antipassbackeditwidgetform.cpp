/*
 * Builds the editor's widgets on one grid and then gives them their texts. SetupUi creates and
 * places the widgets and ends with RetranslateUi, which needs them to exist. The route choices
 * come from the shared route table, and a choice's index there is also its place in rdoRoutes and
 * its id in the button group. The editor shows the route choices or the centralized panel
 * according to the controller, so both are created here.
 */
#include "ACS/ACSAuthorityManager/antipassbackeditwidgetform.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/antipassbackroutechoice.h"
#include "ACS/ACSAuthorityManager/centralizeantipassbackwidget.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxradiobutton.h"
#include "lxgui/lxspinbox.h"

namespace {
QLabel* Label(QWidget* parent, const char* name)
{
    // Created without a text; RetranslateUi supplies it.
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

void AntiPassBackEditWidgetForm::SetupUi(QWidget* widget, const ACSServices& services)
{
    widget->setObjectName(QStringLiteral("AntiPassBackEditWidget"));
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(18, 10, 18, 10);
    gridLayout->setSpacing(6);

    lblDevice = Label(widget, "lblDevice");
    gridLayout->addWidget(lblDevice, 0, 0);
    cmbController = new AcsComboBoxTreeCtrl(widget, services.deviceManager, services.treeExpand, services.rightManager);
    cmbController->setObjectName(QStringLiteral("cmbController"));
    cmbController->setMinimumWidth(200);
    cmbController->setMaximumWidth(205);
    cmbController->setFixedHeight(28);
    gridLayout->addWidget(cmbController, 0, 1);

    lblName = Label(widget, "lblName");
    gridLayout->addWidget(lblName, 1, 0);
    EditName = new Facetta::LXLineEditEx(widget);
    EditName->setObjectName(QStringLiteral("EditName"));
    // Counts characters. The editor also cuts the name to a byte budget, so the text can end up
    // shorter than this.
    EditName->setMaxLength(30);
    gridLayout->addWidget(EditName, 1, 1);
    lblResetTime = Label(widget, "lblResetTime");
    gridLayout->addWidget(lblResetTime, 1, 2);
    spinResetTime = new LXGUI::LXSpinBox(widget);
    spinResetTime->setObjectName(QStringLiteral("spinResetTime"));
    spinResetTime->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The spin box clamps what it is given: a stored reset time of 0 would show as 5, and the
    // editor saves the value shown.
    spinResetTime->setRange(5, 300);
    spinResetTime->setValue(30);
    gridLayout->addWidget(spinResetTime, 1, 3);
    // Takes the spare width of the row, so the fields to its left are not stretched apart.
    gridLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 4);

    lblTimeZone = Label(widget, "lblTimeZone");
    gridLayout->addWidget(lblTimeZone, 2, 0);
    cmbTimeZone = new LXGUI::LXComboBox(widget);
    cmbTimeZone->setObjectName(QStringLiteral("cmbTimeZone"));
    gridLayout->addWidget(cmbTimeZone, 2, 1);

    lblRemark = Label(widget, "lblRemark");
    gridLayout->addWidget(lblRemark, 3, 0);
    lineRemark = new LXGUI::LXLineEdit(widget);
    lineRemark->setObjectName(QStringLiteral("lineRemark"));
    lineRemark->setMaxLength(300);
    gridLayout->addWidget(lineRemark, 3, 1);

    wdtOldAntiModel = new QWidget(widget);
    wdtOldAntiModel->setObjectName(QStringLiteral("wdtOldAntiModel"));
    routeLayout = new QVBoxLayout(wdtOldAntiModel);
    routeLayout->setContentsMargins(20, 10, 0, 0);
    routeLayout->setSpacing(10);
    routeGroup = new QButtonGroup(wdtOldAntiModel);
    // At most one route can be checked, which the editor relies on when it collects the routes.
    routeGroup->setExclusive(true);
    const auto& choices = AntiPassBackRouteChoices();
    // The table must hold at least kRoutes entries, and its order must match the choice numbers
    // the editor uses to show and preselect routes.
    for (int i = 0; i < kRoutes; ++i) {
        rdoRoutes[i] = new LXGUI::LXRadioButton(wdtOldAntiModel);
        rdoRoutes[i]->setObjectName(QLatin1String(choices[i].objectName));
        rdoRoutes[i]->setFocusPolicy(Qt::NoFocus);
        routeGroup->addButton(rdoRoutes[i], i);
        routeLayout->addWidget(rdoRoutes[i]);
    }
    // Keeps the visible choices together at the top when others are hidden.
    routeLayout->addStretch();
    gridLayout->addWidget(wdtOldAntiModel, 4, 0, 1, 6);

    CentralizeAntiModel = new AccessControlUI::CentralizeAntiPassBackWidget(services, widget);
    CentralizeAntiModel->setObjectName(QStringLiteral("CentralizeAntiModel"));
    CentralizeAntiModel->setMinimumSize(200, 100);
    // Sits below the route choices in the same columns; a hidden panel takes no space in the
    // layout.
    gridLayout->addWidget(CentralizeAntiModel, 7, 0, 1, 6);

    RetranslateUi();
}

void AntiPassBackEditWidgetForm::RetranslateUi()
{
    // The context name and the English text together are the key of a translation, so changing
    // either one loses the translated text.
    lblDevice->setText(QCoreApplication::translate("AntiPassBackEditWidget", "Controller:"));
    lblName->setText(QCoreApplication::translate("AntiPassBackEditWidget", "Name:"));
    lblResetTime->setText(QCoreApplication::translate("AntiPassBackEditWidget", "ResetTime:"));
    lblTimeZone->setText(QCoreApplication::translate("AntiPassBackEditWidget", "TimeZone:"));
    lblRemark->setText(QCoreApplication::translate("AntiPassBackEditWidget", "Remark:"));
    const auto& choices = AntiPassBackRouteChoices();
    // These texts live in the route table, so they are looked up at run time under the same
    // context.
    for (int i = 0; i < kRoutes; ++i)
        rdoRoutes[i]->setText(QCoreApplication::translate("AntiPassBackEditWidget", choices[i].text));
}
