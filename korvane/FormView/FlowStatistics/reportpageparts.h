#pragma once

#include <QDate>
#include <QString>

class QComboBox;
class QComboxDevTree;
class QLabel;
class QObject;
class QWidget;
namespace LXGUI {
class LXCalendarEx;
}
namespace MeridComponent {
class QBarGraph;
class QLineChart;
}
namespace MeridLogic {
class IDeviceManager;
}

// The pieces both people-counting report pages are built from.

// Makes the combo editable and its line edit a centred, borderless text that filter watches.
void SetUpPeriodEdit(QComboBox* combo, QObject* filter, bool readOnly);
// Hours 00:00 to 23:00 as starts, 00:59 to 23:59 (ending at :59:59 and endMsec) as ends, each carrying its
// QTime; the end on the current hour. A page that picks "the first end later than now" needs the ends at
// .999, or the last second of an hour would pick the next hour.
void FillHourCombos(QComboBox* from, QComboBox* to, int endMsec = 0);
// A hidden frameless pop-up day-range calendar, today preselected.
LXGUI::LXCalendarEx* NewPopupCalendar(QWidget* page);
// A hidden pop-up channel picker at the place of the combo it opens from.
QComboxDevTree* NewPopupPicker(MeridLogic::IDeviceManager* devices, QWidget* combo, QWidget* page);
// The look of the report's charts; both are left hidden.
void SetUpReportCharts(MeridComponent::QLineChart* line, MeridComponent::QBarGraph* bar);
// The picture shown while there is no result, scaled to the label; the label keeps its text without it.
void LoadDefaultPicture(QLabel* label);
// "first-last" of the month of today as "yyyy.MM.dd-yyyy.MM.dd".
QString CurrentMonthText(const QDate& today = QDate::currentDate());
// Moves the pop-up just below the anchor and shows it.
void ShowBelow(QWidget* popup, QWidget* anchor);
