#include "ACS/ACSAuthorityManager/timezonespecialdaywidget.h"

#include <QCoreApplication>
#include <QLabel>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"

namespace {

constexpr int kInformationOk = 0x4000;

} // namespace

TimeZoneSpecialDayWidget::TimeZoneSpecialDayWidget(QWidget* parent, RightManagerAnalyse* database)
    : TimeZoneGridWidget(1, 150, parent)
    , m_database(database)
{
    m_holidayLabel = MakeFieldLabel(tr("Related Holiday"));
    m_holidayCombo = new LXGUI::LXComboBox(this);

    RefillHolidays();
    for (const Nexa::AcsHoliday_t& holiday : m_holidays)
        m_holidayCombo->addItem(holiday.HolidayName);
    SetTimeZoneInfo(&m_zone, Nexa::OperatorNone);

    // The page tells the panel when to look at the holidays again: when it shows the special-day view and
    // before it loads a zone for modification.
    if (QWidget* page = ListPage()) {
        if (page->metaObject()->indexOfSignal("TimeZoneSpecialDayWidgetShow()") >= 0)
            connect(page, SIGNAL(TimeZoneSpecialDayWidgetShow()), this, SLOT(OnShowCmbHoliday()));
    }
}

void TimeZoneSpecialDayWidget::RefillHolidays()
{
    m_holidays.clear();
    if (m_database)
        m_database->QueryHolidayList(m_holidays);
}

void TimeZoneSpecialDayWidget::OnShowCmbHoliday()
{
    m_holidayCombo->clear();
    RefillHolidays();
    if (m_holidays.isEmpty()) {
        SaveButton()->setEnabled(false);
        LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(
            tr("Please create a Holiday at least!"));
        return;
    }
    SaveButton()->setEnabled(true);
    for (const Nexa::AcsHoliday_t& holiday : m_holidays)
        m_holidayCombo->addItem(holiday.HolidayName);
}

void TimeZoneSpecialDayWidget::SetTimeZoneInfo(const Nexa::AcsTimeZone_t* zone, Nexa::OperatorRight_e mode)
{
    const int32_t holidayIndex = zone ? zone->HolidayIndex : m_zone.HolidayIndex;
    LoadZone(zone, mode);
    m_zone.HolidayIndex = holidayIndex;

    QString name;
    bool found = false;
    for (const Nexa::AcsHoliday_t& holiday : m_holidays) {
        if (int64_t(holiday.HolidayID) == int64_t(m_zone.HolidayIndex)) {
            name = holiday.HolidayName;
            found = true;
            break;
        }
    }
    m_holidayCombo->setCurrentIndex(found ? m_holidayCombo->findText(name, Qt::MatchExactly) : -1);
}

QString TimeZoneSpecialDayWidget::RowLabel(int row) const
{
    return row == 0 ? QCoreApplication::translate("QObject", "Period") : QString();
}

void TimeZoneSpecialDayWidget::PlaceExtraControls()
{
    m_holidayLabel->setGeometry(330, 10, 60, 24);
    m_holidayCombo->setGeometry(395, 10, 150, 24);
}

void TimeZoneSpecialDayWidget::ApplyEditMode()
{
    TimeZoneGridWidget::ApplyEditMode();
    m_holidayCombo->setEnabled(m_editMode != Nexa::OperatorNone);
}

void TimeZoneSpecialDayWidget::ApplySections(const TimeSectionChoice& choice)
{
    SetRowPeriods(0, choice.allDays || choice.days[0] ? choice.sections : TimePeriodList());
}

void TimeZoneSpecialDayWidget::Save()
{
    m_zone.TimeZoneName = NameEdit()->text().trimmed();
    m_zone.TimeZoneType = 1;
    RebuildDays(true);

    RefillHolidays();
    const QString chosen = m_holidayCombo->currentText();
    for (const Nexa::AcsHoliday_t& holiday : m_holidays) {
        if (holiday.HolidayName == chosen)
            m_zone.HolidayIndex = int32_t(holiday.HolidayID);
    }

    if (m_database && m_database->IsHolidayUsedByOtherTimeZone(m_zone.TimeZoneID, uint32_t(m_zone.HolidayIndex))) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Holiday is Being Used!"), kInformationOk);
        return;
    }
    m_zone.SpecialDayScheduleEnable = true;
    HandOver();
}
