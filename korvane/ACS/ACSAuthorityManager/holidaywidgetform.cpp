#include "ACS/ACSAuthorityManager/holidaywidgetform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxdatecalendar.h"
#include "lxgui/lxpushbutton.h"

namespace {
QLabel* NewCaption(QWidget* parent, const char* name)
{
    auto* caption = new QLabel(parent);
    caption->setObjectName(QLatin1String(name));
    caption->setMinimumSize(60, 22);
    caption->setMaximumSize(120, 22);
    return caption;
}
} // namespace

void HolidayWidgetForm::SetupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("HolidayWidget"));
    widget->resize(631, 403);
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);

    gridInner = new QGridLayout();
    gridInner->setObjectName(QStringLiteral("gridInner"));
    gridInner->setHorizontalSpacing(6);
    gridInner->setVerticalSpacing(10);

    lbHolidayName = NewCaption(widget, "lbHolidayName");
    gridInner->addWidget(lbHolidayName, 0, 0);
    lineHolidayName = new Facetta::LXLineEditEx(widget);
    lineHolidayName->setObjectName(QStringLiteral("lineHolidayName"));
    lineHolidayName->setFixedSize(150, 22);
    gridInner->addWidget(lineHolidayName, 0, 1);

    lbHolidayData = NewCaption(widget, "lbHolidayData");
    gridInner->addWidget(lbHolidayData, 1, 0);
    dtHolidayStart = new LXGUI::LXDateCalendar(widget);
    dtHolidayStart->setObjectName(QStringLiteral("dtHolidayStart"));
    dtHolidayStart->setFixedSize(150, 22);
    gridInner->addWidget(dtHolidayStart, 1, 1);
    label = new QLabel(widget);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(22);
    gridInner->addWidget(label, 1, 2);
    dtHolidayEnd = new LXGUI::LXDateCalendar(widget);
    dtHolidayEnd->setObjectName(QStringLiteral("dtHolidayEnd"));
    dtHolidayEnd->setFixedSize(150, 22);
    gridInner->addWidget(dtHolidayEnd, 1, 3);

    auto* descriptionColumn = new QVBoxLayout();
    lbHolidayDescription = NewCaption(widget, "lbHolidayDescription");
    descriptionColumn->addWidget(lbHolidayDescription);
    descriptionColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridInner->addLayout(descriptionColumn, 2, 0);
    textEditDescription = new QTextEdit(widget);
    textEditDescription->setObjectName(QStringLiteral("textEditDescription"));
    textEditDescription->setFixedHeight(100);
    textEditDescription->setAcceptRichText(false);
    gridInner->addWidget(textEditDescription, 2, 1, 1, 4, Qt::AlignTop);
    gridInner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    gridLayout->addLayout(gridInner, 0, 0);

    buttonLayout = new QHBoxLayout();
    buttonLayout->setObjectName(QStringLiteral("buttonLayout"));
    buttonLayout->setSpacing(10);
    buttonLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOk = new Facetta::LXImpPushButton(widget);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setFixedSize(75, 24);
    buttonLayout->addWidget(btnOk);
    btnCancel = new LXGUI::LXPushButton(widget);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setFixedSize(75, 24);
    buttonLayout->addWidget(btnCancel);
    gridLayout->addLayout(buttonLayout, 1, 0);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    RetranslateUi();
}

void HolidayWidgetForm::RetranslateUi()
{
    lbHolidayName->setText(QCoreApplication::translate("HolidayWidget", "HolidayName:"));
    lbHolidayData->setText(QCoreApplication::translate("HolidayWidget", "DateSelect:"));
    label->setText(QStringLiteral("-"));
    lbHolidayDescription->setText(QCoreApplication::translate("HolidayWidget", "Description:"));
    btnOk->setText(QCoreApplication::translate("HolidayWidget", "OK"));
    btnCancel->setText(QCoreApplication::translate("HolidayWidget", "Cancel"));
}
