#include "ACS/ACSAuthorityManager/multidooreditwidgetform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/centralizemultidoorwidget.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxradiobutton.h"

namespace {
QLabel* NewCaption(QWidget* parent, const char* name, int minWidth, int maxWidth)
{
    auto* caption = new QLabel(parent);
    caption->setObjectName(QLatin1String(name));
    caption->setMinimumWidth(minWidth);
    caption->setMaximumWidth(maxWidth);
    caption->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    return caption;
}

LXGUI::LXRadioButton* NewLockKind(QWidget* parent, const char* name)
{
    auto* button = new LXGUI::LXRadioButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

void MultiDoorEditWidgetForm::SetupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("MultiDoorEditWidget"));
    gridLayout_2 = new QGridLayout(widget);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(6);
    gridLayout_2->setContentsMargins(18, 10, 18, 18);

    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(10);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);

    lbDevice = new QLabel(widget);
    lbDevice->setObjectName(QStringLiteral("lbDevice"));
    lbDevice->setMinimumWidth(60);
    lbDevice->setMaximumWidth(80);
    gridLayout->addWidget(lbDevice, 0, 0);
    cmbDoorSelect = new AcsComboBoxTreeCtrl(widget);
    cmbDoorSelect->setObjectName(QStringLiteral("cmbDoorSelect"));
    cmbDoorSelect->setMinimumSize(200, 23);
    cmbDoorSelect->setMaximumSize(205, 26);
    cmbDoorSelect->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    gridLayout->addWidget(cmbDoorSelect, 0, 1);

    lblName = NewCaption(widget, "lblName", 60, 66);
    gridLayout->addWidget(lblName, 1, 0);
    EditName = new Facetta::LXLineEditEx(widget);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setMinimumWidth(120);
    EditName->setMaximumWidth(205);
    EditName->setMaxLength(30);
    gridLayout->addWidget(EditName, 1, 1);

    lblTimeZone = NewCaption(widget, "lblTimeZone", 60, 66);
    gridLayout->addWidget(lblTimeZone, 2, 0);
    cmbTimeZone = new LXGUI::LXComboBox(widget);
    cmbTimeZone->setObjectName(QStringLiteral("cmbTimeZone"));
    cmbTimeZone->setMinimumSize(120, 20);
    cmbTimeZone->setMaximumSize(205, 20);
    cmbTimeZone->setEditable(false);
    gridLayout->addWidget(cmbTimeZone, 2, 1);

    lblRemark = NewCaption(widget, "lblRemark", 60, 66);
    lblRemark->setMinimumHeight(22);
    lblRemark->setMaximumHeight(22);
    gridLayout->addWidget(lblRemark, 3, 0);
    lineRemark = new LXGUI::LXLineEdit(widget);
    lineRemark->setObjectName(QStringLiteral("lineRemark"));
    lineRemark->setMinimumSize(120, 22);
    lineRemark->setMaxLength(300);
    gridLayout->addWidget(lineRemark, 3, 1);

    frmOldMDModel = new QFrame(widget);
    frmOldMDModel->setObjectName(QStringLiteral("frmOldMDModel"));
    frmOldMDModel->setMinimumHeight(160);
    verticalLayout = new QVBoxLayout(frmOldMDModel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(12);
    verticalLayout->setContentsMargins(20, 10, 0, 0);
    verticalLayout->setSizeConstraint(QLayout::SetFixedSize);
    rdb12Lock = NewLockKind(frmOldMDModel, "rdb12Lock");
    rdb34Lock = NewLockKind(frmOldMDModel, "rdb34Lock");
    rdb12And34Lock = NewLockKind(frmOldMDModel, "rdb12And34Lock");
    rdb123Lock = NewLockKind(frmOldMDModel, "rdb123Lock");
    rdb1234Lock = NewLockKind(frmOldMDModel, "rdb1234Lock");
    for (LXGUI::LXRadioButton* button : {rdb12Lock, rdb34Lock, rdb12And34Lock, rdb123Lock, rdb1234Lock})
        verticalLayout->addWidget(button);
    gridLayout->addWidget(frmOldMDModel, 4, 0, 1, 3);
    gridLayout_2->addLayout(gridLayout, 0, 0);

    verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(6);
    CentralizeMDModel = new AccessControlUI::CentralizeMultiDoorWidget(widget);
    CentralizeMDModel->setObjectName(QStringLiteral("CentralizeMDModel"));
    CentralizeMDModel->setMinimumSize(200, 100);
    verticalLayout_4->addWidget(CentralizeMDModel);
    gridLayout_2->addLayout(verticalLayout_4, 1, 0);
    gridLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);

    QWidget::setTabOrder(rdb12Lock, rdb34Lock);
    QWidget::setTabOrder(rdb34Lock, rdb12And34Lock);
    QWidget::setTabOrder(rdb12And34Lock, rdb123Lock);
    QWidget::setTabOrder(rdb123Lock, rdb1234Lock);
    RetranslateUi();
}

void MultiDoorEditWidgetForm::RetranslateUi()
{
    const char* const context = "MultiDoorEditWidget";
    lbDevice->setText(QCoreApplication::translate(context, "Device:"));
    lblName->setText(QCoreApplication::translate(context, "Name:"));
    lblTimeZone->setText(QCoreApplication::translate(context, "TimeZone:"));
    lblRemark->setText(QCoreApplication::translate(context, "Remark:"));
    rdb12Lock->setText(QCoreApplication::translate(context, "1-2 Two Door Lock"));
    rdb34Lock->setText(QCoreApplication::translate(context, "3-4 Two Door Lock"));
    rdb12And34Lock->setText(QCoreApplication::translate(context, "1-2 two doorlock;3-4 two door lock"));
    rdb123Lock->setText(QCoreApplication::translate(context, "1-2-3 Three Door Lock"));
    rdb1234Lock->setText(QCoreApplication::translate(context, "1-2-3-4 Four Door Lock"));
}
