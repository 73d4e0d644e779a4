#include "ACS/ACSAuthorityManager/acsdoorsectiondaysetform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxtimeedit.h"

namespace {
const char* const kDayBoxNames[AcsDoorSectionDaySetForm::kDays] = {"chkSun", "chkMon", "chkTue", "chkWed",
                                                                   "chkThu", "chkFri", "chkSat"};
const char* const kDayBoxTexts[AcsDoorSectionDaySetForm::kDays] = {
    QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "SUN"), QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "MON"),
    QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "TUE"), QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "WED"),
    QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "THU"), QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "FRI"),
    QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "SAT")};
const char* const kSectionTexts[AcsDoorSectionDaySetForm::kSections] = {
    QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "Section1"), QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "Section2"),
    QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "Section3"), QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "Section4")};
const int kTimeEditMaxHeight = 42;

QFrame* Line(QWidget* parent, const QString& name, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

void AcsDoorSectionDaySetForm::SetupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("AcsDoorSectionDaySet"));
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    // Line numbers of the separators between the two times, as the form has always named them.
    const int firstLineNumber = 18;
    for (int k = 0; k < kSections; ++k) {
        const QString number = QString::number(k + 1);
        chkEnable[k] = new LXGUI::LXCheckBox(widget);
        chkEnable[k]->setObjectName(QStringLiteral("chkEnable_") + number);
        chkEnable[k]->setMaximumWidth(16);
        gridLayout->addWidget(chkEnable[k], k, 1);

        lblSection[k] = new QLabel(widget);
        lblSection[k]->setObjectName(QStringLiteral("lblSection") + number);
        gridLayout->addWidget(lblSection[k], k, 3);

        tmBegin[k] = new LXGUI::LXTimeEdit(widget);
        tmBegin[k]->setObjectName(QStringLiteral("tmBegin_") + number);
        tmBegin[k]->setDisplayFormat(QStringLiteral("HH:mm"));
        tmBegin[k]->setMaximumHeight(kTimeEditMaxHeight);
        gridLayout->addWidget(tmBegin[k], k, 5);

        lineBetween[k] = Line(widget, QStringLiteral("line_%1").arg(firstLineNumber + k), QFrame::HLine);
        lineBetween[k]->setFixedWidth(15);
        gridLayout->addWidget(lineBetween[k], k, 6);

        tmEnd[k] = new LXGUI::LXTimeEdit(widget);
        tmEnd[k]->setObjectName(QStringLiteral("tmEnd_") + number);
        tmEnd[k]->setDisplayFormat(QStringLiteral("HH:mm"));
        tmEnd[k]->setMaximumHeight(kTimeEditMaxHeight);
        gridLayout->addWidget(tmEnd[k], k, 7);

        lblDoorOpenStyle[k] = new QLabel(widget);
        lblDoorOpenStyle[k]->setObjectName(QStringLiteral("lblDoorOpenStyle_") + number);
        lblDoorOpenStyle[k]->setMinimumWidth(80);
        gridLayout->addWidget(lblDoorOpenStyle[k], k, 9);

        cmbDoorOpenStyle[k] = new LXGUI::LXComboBox(widget);
        cmbDoorOpenStyle[k]->setObjectName(QStringLiteral("cmbDoorOpenStyle_") + number);
        cmbDoorOpenStyle[k]->setMinimumSize(100, 20);
        cmbDoorOpenStyle[k]->setMaximumSize(360, 20);
        // Editable so that a stored method the list lacks can be named ("Multi Card", "Unknown"); the
        // editor lets the operator only pick from the list.
        cmbDoorOpenStyle[k]->setEditable(true);
        gridLayout->addWidget(cmbDoorOpenStyle[k], k, 10, 1, 2);
    }
    verticalLayout->addLayout(gridLayout);

    widget_4 = new QWidget(widget);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    widget_4->setMaximumHeight(35);
    horizontalLayout = new QHBoxLayout(widget_4);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    chkAll = new LXGUI::LXCheckBox(widget_4);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    horizontalLayout->addWidget(chkAll);
    line = Line(widget_4, QStringLiteral("line"), QFrame::VLine);
    horizontalLayout->addWidget(line);
    for (int d = 0; d < kDays; ++d) {
        chkDay[d] = new LXGUI::LXCheckBox(widget_4);
        chkDay[d]->setObjectName(QString::fromLatin1(kDayBoxNames[d]));
        horizontalLayout->addWidget(chkDay[d]);
    }
    horizontalLayout->addStretch();
    verticalLayout->addWidget(widget_4);

    for (int k = 0; k < kSections; ++k) {
        QWidget* next = k + 1 < kSections ? static_cast<QWidget*>(tmBegin[k + 1]) : nullptr;
        QWidget::setTabOrder(tmBegin[k], tmEnd[k]);
        QWidget::setTabOrder(tmEnd[k], cmbDoorOpenStyle[k]);
        if (next)
            QWidget::setTabOrder(cmbDoorOpenStyle[k], next);
    }
    RetranslateUi();
}

void AcsDoorSectionDaySetForm::RetranslateUi()
{
    for (int k = 0; k < kSections; ++k) {
        lblSection[k]->setText(QCoreApplication::translate("AcsDoorSectionDaySet", kSectionTexts[k]));
        lblDoorOpenStyle[k]->setText(QCoreApplication::translate("AcsDoorSectionDaySet", "Unlock Mode"));
    }
    chkAll->setText(QCoreApplication::translate("AcsDoorSectionDaySet", "All"));
    for (int d = 0; d < kDays; ++d)
        chkDay[d]->setText(QCoreApplication::translate("AcsDoorSectionDaySet", kDayBoxTexts[d]));
}
