#include "ACS/ACSVisitor/outputvisitdatadlgform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include "lxgui/lxdatetimeedit.h"

namespace {

LXGUI::LXDateTimeEdit* DayField(QWidget* form, const char* name)
{
    auto* field = new LXGUI::LXDateTimeEdit(form);
    field->setObjectName(QLatin1String(name));
    field->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    field->setFixedSize(150, 30);
    field->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    return field;
}

} // namespace

void OutputVisitDataDlgForm::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("OutputVisitDataDlg"));
    form->resize(454, 217);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);

    timelabel = new QLabel(form);
    timelabel->setObjectName(QStringLiteral("timelabel"));
    timelabel->setFixedSize(80, 30);
    timelabel->setLayoutDirection(Qt::RightToLeft);
    timelabel->setTextFormat(Qt::RichText);
    timelabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(timelabel, 1, 1);
    exportBeginTime = DayField(form, "exportBeginTime");
    gridLayout->addWidget(exportBeginTime, 1, 2);
    exportEndTime = DayField(form, "exportEndTime");
    gridLayout->addWidget(exportEndTime, 2, 2);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 2);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 2);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    verticalLayout->addLayout(gridLayout);
    RetranslateUi();
}

void OutputVisitDataDlgForm::RetranslateUi()
{
    timelabel->setText(QCoreApplication::translate("OutputVisitDataDlg", "Export time:"));
}
