#include "ACS/ACSVisitor/addachdeviceform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include "facetta/lxlineeditex.h"
#include "lxgui/lxlineedit.h"

namespace {

constexpr int kLabelWidth = 135;
constexpr int kFieldWidth = 220;
constexpr int kRowHeight = 24;

// One row: a widget holding the label, the field and an expanding spacer.
QWidget* Row(QWidget* form, QVBoxLayout* column, const char* rowName, QHBoxLayout*& layout, const char* layoutName,
             QLabel*& label, const char* labelName, QLineEdit* field, const char* fieldName)
{
    auto* row = new QWidget(form);
    row->setObjectName(QLatin1String(rowName));
    layout = new QHBoxLayout(row);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    label = new QLabel(row);
    label->setObjectName(QLatin1String(labelName));
    label->setFixedSize(kLabelWidth, kRowHeight);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(label);
    field->setParent(row);
    field->setObjectName(QLatin1String(fieldName));
    field->setFixedSize(kFieldWidth, kRowHeight);
    layout->addWidget(field);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(row);
    return row;
}

} // namespace

void AddACHDeviceForm::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("AddACHDevice"));
    form->resize(454, 217);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    editTxtIP = new Facetta::LXLineEditEx(form);
    widget_7 = Row(form, verticalLayout, "widget_7", horizontalLayout_4, "horizontalLayout_4", labIPaddress,
                   "labIPaddress", editTxtIP, "editTxtIP");
    editDevPort = new Facetta::LXLineEditEx(form);
    wgtPort = Row(form, verticalLayout, "wgtPort", horizontalLayout_5, "horizontalLayout_5", lblPort, "lblPort",
                  editDevPort, "editDevPort");
    editUserName = new Facetta::LXLineEditEx(form);
    widget_10 = Row(form, verticalLayout, "widget_10", horizontalLayout_7, "horizontalLayout_7", lblUser, "lblUser",
                    editUserName, "editUserName");
    editPassWord = new LXGUI::LXLineEdit(form);
    widget_11 = Row(form, verticalLayout, "widget_11", horizontalLayout_8, "horizontalLayout_8", lblPsw, "lblPsw",
                    editPassWord, "editPassWord");
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    RetranslateUi();
}

void AddACHDeviceForm::RetranslateUi()
{
    const char* context = "AddACHDevice";
    labIPaddress->setText(QCoreApplication::translate(context, "IP:"));
    lblPort->setText(QCoreApplication::translate(context, "Port:"));
    lblUser->setText(QCoreApplication::translate(context, "User Name:"));
    lblPsw->setText(QCoreApplication::translate(context, "Password:"));
}
