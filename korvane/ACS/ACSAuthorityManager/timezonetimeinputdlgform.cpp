#include "ACS/ACSAuthorityManager/timezonetimeinputdlgform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

#include "lxgui/lxcheckbox.h"
#include "lxgui/lxtimeedit.h"

namespace {
const char* const kContext = "TimeZoneTimeInputDlg";
const char* const kDayBoxNames[TimeZoneTimeInputDlgForm::kDays] = {"chkSun", "chkMon", "chkTue", "chkWed",
                                                                   "chkThu", "chkFri", "chkSat"};
const char* const kDayBoxTexts[TimeZoneTimeInputDlgForm::kDays] = {
    QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "SUN"), QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "MON"),
    QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "TUE"), QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "WED"),
    QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "THU"), QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "FRI"),
    QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "SAT")};
const char* const kSectionTexts[TimeZoneTimeInputDlgForm::kSections] = {
    QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "Section1"), QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "Section2"),
    QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "Section3"), QT_TRANSLATE_NOOP("TimeZoneTimeInputDlg", "Section4")};
const char* const kLineStyle = "color: rgb(120,122,132);";

// Day boxes: x of each column, y of each of the two rows.
const int kDayColumns[4] = {40, 120, 200, 280};
const int kDayRows[2] = {175, 195};

QFrame* Line(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(geometry);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QString::fromLatin1(kLineStyle));
    return line;
}
} // namespace

void TimeZoneTimeInputDlgForm::SetupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("TimeZoneTimeInputDlg"));
    widget->resize(369, 253);

    for (int k = 0; k < kSections; ++k) {
        const QString number = QString::number(k + 1);
        const int y = 20 + 30 * k;
        lblSection[k] = new QLabel(widget);
        lblSection[k]->setObjectName(QStringLiteral("lblSection_") + number);
        lblSection[k]->setGeometry(6, y + 3, 80, 16);
        lblSection[k]->setAlignment(Qt::AlignCenter);

        tmBegin[k] = new LXGUI::LXTimeEdit(widget);
        tmBegin[k]->setObjectName(QStringLiteral("tmBegin_") + number);
        tmBegin[k]->setGeometry(90, y, 97, 22);
        tmBegin[k]->setDisplayFormat(QStringLiteral("HH:mm"));

        lineBetween[k] = Line(widget, QStringLiteral("line_") + number, QRect(210, y + 10, 15, 3));

        tmEnd[k] = new LXGUI::LXTimeEdit(widget);
        tmEnd[k]->setObjectName(QStringLiteral("tmEnd_") + number);
        tmEnd[k]->setGeometry(250, y, 97, 22);
        tmEnd[k]->setDisplayFormat(QStringLiteral("HH:mm"));
    }

    chkAll = new LXGUI::LXCheckBox(widget);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setGeometry(40, 145, 150, 17);
    chkAll->setFocusPolicy(Qt::NoFocus);

    line_7 = Line(widget, QStringLiteral("line_7"), QRect(30, 160, 313, 16));

    for (int d = 0; d < kDays; ++d) {
        chkDay[d] = new LXGUI::LXCheckBox(widget);
        chkDay[d]->setObjectName(QString::fromLatin1(kDayBoxNames[d]));
        chkDay[d]->setGeometry(kDayColumns[d % 4], kDayRows[d / 4], 75, 17);
    }

    RetranslateUi();
}

void TimeZoneTimeInputDlgForm::RetranslateUi()
{
    for (int k = 0; k < kSections; ++k)
        lblSection[k]->setText(QCoreApplication::translate(kContext, kSectionTexts[k]));
    chkAll->setText(QCoreApplication::translate(kContext, "All"));
    for (int d = 0; d < kDays; ++d)
        chkDay[d]->setText(QCoreApplication::translate(kContext, kDayBoxTexts[d]));
}
