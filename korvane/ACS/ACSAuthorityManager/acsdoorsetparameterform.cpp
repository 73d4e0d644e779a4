#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxspinbox.h"
#include "lxgui/lxswitchbutton.h"

namespace {
constexpr int kLabelWidth = 120;
constexpr int kEditorWidth = 230;
constexpr int kEditorHeight = 22;

template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* RowLabel(QWidget* parent, const char* name)
{
    auto* label = Named(new QLabel(parent), name);
    label->setMinimumWidth(kLabelWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    return label;
}

template <class Editor>
Editor* RowEditor(Editor* editor, const char* name)
{
    Named(editor, name);
    editor->setFixedSize(kEditorWidth, kEditorHeight);
    return editor;
}

LXGUI::LXSwitchButton* Switch(QWidget* parent, const char* name)
{
    auto* button = Named(new LXGUI::LXSwitchButton(parent), name);
    button->setFixedSize(36, 18);
    return button;
}

QPushButton* ImageButton(QWidget* parent, const char* name, int side)
{
    auto* button = Named(new QPushButton(parent), name);
    button->setFixedSize(side, side);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

LXGUI::LXCheckBox* AlarmBox(QWidget* parent, const char* name)
{
    auto* box = Named(new LXGUI::LXCheckBox(parent), name);
    box->setMinimumWidth(60);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
} // namespace

void AcsDoorSetParameterForm::SetupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("AcsDoorSetParameter"));
    gridLayout_2 = Named(new QGridLayout(widget), "gridLayout_2");
    gridLayout_2->setSpacing(6);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout = Named(new QVBoxLayout(), "verticalLayout");
    verticalLayout->setSpacing(0);
    gridLayout = Named(new QGridLayout(), "gridLayout");
    gridLayout->setHorizontalSpacing(10);
    // Fifteen leaves the longest form (two readers and the interlock row) no room in its fixed height.
    gridLayout->setVerticalSpacing(10);
    gridLayout->setContentsMargins(40, 10, 0, 0);

    int row = 0;
    lblDoorName = RowLabel(widget, "lblDoorName");
    lineDoorName = RowEditor(new Facetta::LXLineEditEx(widget), "lineDoorName");
    btnEnable = Switch(widget, "btnEnable");
    auto* enableRow = new QHBoxLayout();
    enableRow->addWidget(btnEnable);
    enableRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(lblDoorName, row, 0);
    gridLayout->addWidget(lineDoorName, row, 1);
    gridLayout->addLayout(enableRow, row++, 2);

    lblInReaderName = RowLabel(widget, "lblInReaderName");
    lineInReaderName = RowEditor(new Facetta::LXLineEditEx(widget), "lineInReaderName");
    btnInIsIn = ImageButton(widget, "btnInIsIn", 24);
    btnInIsIn->setCheckable(true);
    gridLayout->addWidget(lblInReaderName, row, 0);
    gridLayout->addWidget(lineInReaderName, row, 1);
    gridLayout->addWidget(btnInIsIn, row++, 2);

    lblOutReaderName = RowLabel(widget, "lblOutReaderName");
    lineOutReaderName = RowEditor(new Facetta::LXLineEditEx(widget), "lineOutReaderName");
    btnOutIsIn = ImageButton(widget, "btnOutIsIn", 24);
    btnOutIsIn->setCheckable(true);
    gridLayout->addWidget(lblOutReaderName, row, 0);
    gridLayout->addWidget(lineOutReaderName, row, 1);
    gridLayout->addWidget(btnOutIsIn, row++, 2);

    lblDoorStatus = RowLabel(widget, "lblDoorStatus");
    cmbDoorStatus = RowEditor(new LXGUI::LXComboBox(widget), "cmbDoorStatus");
    gridLayout->addWidget(lblDoorStatus, row, 0);
    gridLayout->addWidget(cmbDoorStatus, row++, 1);

    lblHolderTime = RowLabel(widget, "lblHolderTime");
    spinHolderTime = RowEditor(new LXGUI::LXSpinBox(widget), "spinHolderTime");
    spinHolderTime->setRange(1, 600);
    spinHolderTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lblHolderTimeUnit = Named(new QLabel(widget), "lblHolderTimeUnit");
    gridLayout->addWidget(lblHolderTime, row, 0);
    gridLayout->addWidget(spinHolderTime, row, 1);
    gridLayout->addWidget(lblHolderTimeUnit, row++, 2);

    lblTimeOutTime = RowLabel(widget, "lblTimeOutTime");
    spinTimeOutTime = RowEditor(new LXGUI::LXSpinBox(widget), "spinTimeOutTime");
    spinTimeOutTime->setRange(1, 9999);
    lblTimeOutTimeUnit = Named(new QLabel(widget), "lblTimeOutTimeUnit");
    gridLayout->addWidget(lblTimeOutTime, row, 0);
    gridLayout->addWidget(spinTimeOutTime, row, 1);
    gridLayout->addWidget(lblTimeOutTimeUnit, row++, 2);

    lblHolidayTimeGroup = RowLabel(widget, "lblHolidayTimeGroup");
    cmbHolidayTimeGroup = RowEditor(new Facetta::VoComboBox(widget), "cmbHolidayTimeGroup");
    cmbHolidayTimeGroup->setEditable(true);
    gridLayout->addWidget(lblHolidayTimeGroup, row, 0);
    gridLayout->addWidget(cmbHolidayTimeGroup, row++, 1);

    lblNewHolidayTimeGroup = RowLabel(widget, "lblNewHolidayTimeGroup");
    btnNewHolidayEnable = Switch(widget, "btnNewHolidayEnable");
    gridLayout->addWidget(lblNewHolidayTimeGroup, row, 0);
    gridLayout->addWidget(btnNewHolidayEnable, row++, 1);

    lblOpenTimeGroup = RowLabel(widget, "lblOpenTimeGroup");
    cmbOpenTimeGroup = RowEditor(new Facetta::VoComboBox(widget), "cmbOpenTimeGroup");
    gridLayout->addWidget(lblOpenTimeGroup, row, 0);
    gridLayout->addWidget(cmbOpenTimeGroup, row++, 1);

    lblCloseTimeGroup = RowLabel(widget, "lblCloseTimeGroup");
    cmbCloseTimeGroup = RowEditor(new Facetta::VoComboBox(widget), "cmbCloseTimeGroup");
    gridLayout->addWidget(lblCloseTimeGroup, row, 0);
    gridLayout->addWidget(cmbCloseTimeGroup, row++, 1);

    lblDoorOpenStyle = RowLabel(widget, "lblDoorOpenStyle");
    cmbDoorOpenStyle = RowEditor(new Facetta::VoComboBox(widget), "cmbDoorOpenStyle");
    btnSectionDetail = ImageButton(widget, "btnSectionDetail", 18);
    gridLayout->addWidget(lblDoorOpenStyle, row, 0);
    gridLayout->addWidget(cmbDoorOpenStyle, row, 1);
    gridLayout->addWidget(btnSectionDetail, row++, 2);

    lblMultiDoor = RowLabel(widget, "lblMultiDoor");
    cmbMultiDoorRote = RowEditor(new LXGUI::LXComboBox(widget), "cmbMultiDoorRote");
    gridLayout->addWidget(lblMultiDoor, row, 0);
    gridLayout->addWidget(cmbMultiDoorRote, row++, 1);

    lblLockTongueEnable = RowLabel(widget, "lblLockTongueEnable");
    btnLockTongueEnable = Switch(widget, "btnLockTongueEnable");
    gridLayout->addWidget(lblLockTongueEnable, row, 0);
    gridLayout->addWidget(btnLockTongueEnable, row++, 1);

    lblAlarmEnable = RowLabel(widget, "lblAlarmEnable");
    widgetAlarm = Named(new QWidget(widget), "widgetAlarm");
    verticalLayout_2 = Named(new QVBoxLayout(widgetAlarm), "verticalLayout_2");
    verticalLayout_2->setSpacing(5);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_2 = Named(new QHBoxLayout(), "horizontalLayout_2");
    btnAlarmEnable = Switch(widgetAlarm, "btnAlarmEnable");
    horizontalLayout_2->addWidget(btnAlarmEnable);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout_2);
    horizontalLayout = Named(new QHBoxLayout(), "horizontalLayout");
    horizontalLayout->setSpacing(10);
    chbBreakIn = AlarmBox(widgetAlarm, "chbBreakIn");
    chbTimeOut = AlarmBox(widgetAlarm, "chbTimeOut");
    chbDuress = AlarmBox(widgetAlarm, "chbDuress");
    horizontalLayout->addWidget(chbBreakIn);
    horizontalLayout->addWidget(chbTimeOut);
    horizontalLayout->addWidget(chbDuress);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout);
    gridLayout->addWidget(lblAlarmEnable, row, 0);
    // The switch and the boxes under it take this row and the next.
    gridLayout->addWidget(widgetAlarm, row, 1, 2, 2);
    ++row;

    lblAlarmEnable_2 = RowLabel(widget, "lblAlarmEnable_2");
    gridLayout->addWidget(lblAlarmEnable_2, row++, 0);

    lblSensorEnable = RowLabel(widget, "lblSensorEnable");
    btnSensorEnable = Switch(widget, "btnSensorEnable");
    gridLayout->addWidget(lblSensorEnable, row, 0);
    gridLayout->addWidget(btnSensorEnable, row++, 1);

    verticalLayout->addLayout(gridLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridLayout_2->addLayout(verticalLayout, 0, 0);

    QWidget::setTabOrder(lineDoorName, btnEnable);
    QWidget::setTabOrder(btnEnable, lineInReaderName);
    QWidget::setTabOrder(lineInReaderName, btnInIsIn);
    QWidget::setTabOrder(btnInIsIn, lineOutReaderName);
    QWidget::setTabOrder(lineOutReaderName, btnOutIsIn);
    QWidget::setTabOrder(btnOutIsIn, cmbDoorStatus);
    QWidget::setTabOrder(cmbDoorStatus, spinHolderTime);
    QWidget::setTabOrder(spinHolderTime, spinTimeOutTime);
    QWidget::setTabOrder(spinTimeOutTime, cmbHolidayTimeGroup);
    QWidget::setTabOrder(cmbHolidayTimeGroup, cmbOpenTimeGroup);
    QWidget::setTabOrder(cmbOpenTimeGroup, cmbCloseTimeGroup);
    QWidget::setTabOrder(cmbCloseTimeGroup, cmbDoorOpenStyle);
    QWidget::setTabOrder(cmbDoorOpenStyle, btnSectionDetail);
    QWidget::setTabOrder(btnSectionDetail, cmbMultiDoorRote);
    QWidget::setTabOrder(cmbMultiDoorRote, btnLockTongueEnable);
    QWidget::setTabOrder(btnLockTongueEnable, btnAlarmEnable);
    QWidget::setTabOrder(btnAlarmEnable, btnSensorEnable);
    RetranslateUi();
}

void AcsDoorSetParameterForm::RetranslateUi()
{
    lblDoorName->setText(QCoreApplication::translate("AcsDoorSetParameter", "DoorName:"));
    lblInReaderName->setText(QCoreApplication::translate("AcsDoorSetParameter", "Reader1:"));
    lblOutReaderName->setText(QCoreApplication::translate("AcsDoorSetParameter", "Reader2:"));
    lblDoorStatus->setText(QCoreApplication::translate("AcsDoorSetParameter", "DoorStatus:"));
    lblHolderTime->setText(QCoreApplication::translate("AcsDoorSetParameter", "HolderTime:"));
    lblHolderTimeUnit->setText(QCoreApplication::translate("AcsDoorSetParameter", "Second"));
    lblTimeOutTime->setText(QCoreApplication::translate("AcsDoorSetParameter", "TimeOutTime:"));
    lblTimeOutTimeUnit->setText(QCoreApplication::translate("AcsDoorSetParameter", "Second"));
    lblHolidayTimeGroup->setText(QCoreApplication::translate("AcsDoorSetParameter", "HolidayTimeGroup:"));
    lblNewHolidayTimeGroup->setText(QCoreApplication::translate("AcsDoorSetParameter", "HolidayTimeGroup:"));
    lblOpenTimeGroup->setText(QCoreApplication::translate("AcsDoorSetParameter", "OpenTimeGroup:"));
    lblCloseTimeGroup->setText(QCoreApplication::translate("AcsDoorSetParameter", "CloseTimeGroup:"));
    lblDoorOpenStyle->setText(QCoreApplication::translate("AcsDoorSetParameter", "Unlock Mode:"));
    lblMultiDoor->setText(QCoreApplication::translate("AcsDoorSetParameter", "Multiple interlocking:"));
    lblLockTongueEnable->setText(QCoreApplication::translate("AcsDoorSetParameter", "Lock tongue enable:"));
    lblAlarmEnable->setText(QCoreApplication::translate("AcsDoorSetParameter", "AlarmEnable:"));
    chbBreakIn->setText(QCoreApplication::translate("AcsDoorSetParameter", "BreakIn"));
    chbTimeOut->setText(QCoreApplication::translate("AcsDoorSetParameter", "TimeOut"));
    chbDuress->setText(QCoreApplication::translate("AcsDoorSetParameter", "Duress"));
    lblSensorEnable->setText(QCoreApplication::translate("AcsDoorSetParameter", "SensorEnable:"));
}
