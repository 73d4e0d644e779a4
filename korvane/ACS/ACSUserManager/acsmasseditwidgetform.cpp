#include "ACS/ACSUserManager/acsmasseditwidgetform.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "ACS/ACSUserManager/acstreewidget.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxdatetimeedit.h"

namespace {

QLabel* FieldLabel(QWidget* form, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(form);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

LXGUI::LXDateTimeEdit* DateTimeEdit(QWidget* parent, const char* name)
{
    auto* edit = new LXGUI::LXDateTimeEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

void ACSMassEditWidgetForm::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ACSMassEditWidget"));
    form->resize(382, 154);

    label = FieldLabel(form, "label", QRect(40, 20, 91, 16));
    label_9 = FieldLabel(form, "label_9", QRect(41, 50, 91, 20));
    chkInvalidTm = new LXGUI::LXCheckBox(form);
    chkInvalidTm->setObjectName(QStringLiteral("chkInvalidTm"));
    chkInvalidTm->setGeometry(QRect(30, 52, 21, 16));
    label_2 = FieldLabel(form, "label_2", QRect(90, 80, 41, 20));
    label_2->setLayoutDirection(Qt::RightToLeft);

    layoutWidget = new QWidget(form);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(QRect(140, 16, 221, 91));
    verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    cboPersonDep = new Facetta::VoComboBox(layoutWidget);
    cboPersonDep->setObjectName(QStringLiteral("cboPersonDep"));
    cboPersonDep->setEditable(true);
    verticalLayout->addWidget(cboPersonDep);
    dtTimeStartTm = DateTimeEdit(layoutWidget, "dtTimeStartTm");
    verticalLayout->addWidget(dtTimeStartTm);
    dtTimeEndTm = DateTimeEdit(layoutWidget, "dtTimeEndTm");
    verticalLayout->addWidget(dtTimeEndTm);

    treeDepartment = new ACSTreeWidget(form);
    treeDepartment->setObjectName(QStringLiteral("treeDepartment"));
    treeDepartment->setGeometry(QRect(10, 140, 256, 111));

    QWidget::setTabOrder(cboPersonDep, chkInvalidTm);
    QWidget::setTabOrder(chkInvalidTm, treeDepartment);
    RetranslateUi(form);
}

void ACSMassEditWidgetForm::RetranslateUi(QWidget* form)
{
    const char* context = "ACSMassEditWidget";
    form->setWindowTitle(QCoreApplication::translate(context, "ACSMassEditWidget"));
    label->setText(QCoreApplication::translate(context, "Department:"));
    label_9->setText(QCoreApplication::translate(context, "Invaild time:"));
    label_2->setText(QCoreApplication::translate(context, "to:"));
}
