/*
 * Translates between a chosen period, the text shown for it and the start and end of a query. The
 * period combo's text is the only carrier of the dates: ShowPeriodChoice and TakePickedRange write
 * it, and ReportPeriodRange splits it again at the "-". A change to a text format in one place
 * therefore has to be made in the others too. QueryPeriodRange is the entry that reads the widgets
 * and prompts the operator when no range results.
 */
#include "FormView/FlowStatistics/reportperiod.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include "FormView/FlowStatistics/reportcontrast.h"
#include "FormView/FlowStatistics/reportpageparts.h"
#include "lxgui/lxcalendarex.h"
#include "lxgui/lxmessagebox.h"

namespace {
const char kDateFormat[] = "yyyy.MM.dd";
const char kTimeFormat[] = "yyyy.MM.dd hh:mm:ss";

QString StartText(const QString& date, const QString& hour)
{
    // Only the seconds are added here, as the hour text already holds the minutes: "08:00" becomes
    // "08:00:00", and an end of "17:59" becomes "17:59:59" in EndText.
    return QStringLiteral("%1 %2:00").arg(date, hour);
}

QString EndText(const QString& date, const QString& hour)
{
    return QStringLiteral("%1 %2:59").arg(date, hour);
}
} // namespace

ReportPeriod PeriodAt(const QList<ReportPeriod>& periods, int index)
{
    return index >= 0 && index < periods.size() ? periods.at(index) : ReportPeriod::Today;
}

void ShowPeriodChoice(ReportPeriod period, const QDate& today, QComboBox* periodCombo, QComboBox* fromHour,
                      QComboBox* toHour, QWidget* calendar)
{
    // Whole months and years ignore the hour combos, so those are disabled for them. An optional
    // period enables them until TakePickedRange decides by the length picked.
    bool hours = true;
    switch (period) {
    case ReportPeriod::Today:
        periodCombo->setEditText(today.toString(QLatin1String(kDateFormat)));
        break;
    case ReportPeriod::ThisMonth:
        periodCombo->setEditText(CurrentMonthText(today));
        hours = false;
        break;
    case ReportPeriod::ThisYear:
        periodCombo->setEditText(QStringLiteral("%1.01-%1.12").arg(today.year()));
        hours = false;
        break;
    case ReportPeriod::Optional:
        ShowBelow(calendar, periodCombo);
        break;
    }
    fromHour->setEnabled(hours);
    toHour->setEnabled(hours);
}

QList<QDateTime> ReportPeriodRange(ReportPeriod period, const QString& periodText, const QString& fromHour,
                                   const QString& toHour)
{
    // value() on the parts gives an empty string for a missing one, so a month or year text
    // without "-" ends in an invalid time rather than an index out of range.
    const QStringList parts = periodText.split(QLatin1Char('-'));
    QString startHour = QStringLiteral("00:00");
    QString endHour = QStringLiteral("23:59");
    QString start;
    QString end;
    switch (period) {
    case ReportPeriod::Today:
        start = StartText(periodText, fromHour);
        end = EndText(periodText, toHour);
        break;
    case ReportPeriod::ThisMonth:
        start = StartText(parts.value(0), startHour);
        end = EndText(parts.value(1), endHour);
        break;
    case ReportPeriod::ThisYear:
        // The year text holds months only, so the days are added: "2024.01-2024.12" gives
        // 2024.01.01 00:00:00 to 2024.12.31 23:59:59. Day 31 fits because the text ends in
        // December.
        start = QStringLiteral("%1.01 %2:00").arg(parts.value(0), startHour);
        end = QStringLiteral("%1.31 %2:59").arg(parts.value(1), endHour);
        break;
    case ReportPeriod::Optional: {
        if (parts.size() != 2)
            return {};
        const QDate first = QDate::fromString(parts.at(0), QLatin1String(kDateFormat));
        const QDate second = QDate::fromString(parts.at(1), QLatin1String(kDateFormat));
        const qint64 days = first.daysTo(second);
        // The chosen hours count for one date or two neighbouring ones; otherwise the range covers
        // whole days. 05.07 to 05.08 takes the hours, 05.07 to 05.09 runs from 00:00:00 to
        // 23:59:59.
        if (days == 0 || days == 1) {
            startHour = fromHour;
            endHour = toHour;
        }
        start = StartText(parts.at(0), startHour);
        end = EndText(parts.at(1), endHour);
        break;
    }
    }
    const QString format = QLatin1String(kTimeFormat);
    return {QDateTime::fromString(start, format), QDateTime::fromString(end, format)};
}

QList<QDateTime> PeriodRangeAt(const QList<ReportPeriod>& periods, int index, const QString& periodText,
                               const QString& fromHour, const QString& toHour)
{
    if (index < 0 || index >= periods.size()) {
        const QString format = QLatin1String(kTimeFormat);
        return {QDateTime::fromString(fromHour, format), QDateTime::fromString(toHour, format)};
    }
    return ReportPeriodRange(periods.at(index), periodText, fromHour, toHour);
}

QList<QDateTime> QueryPeriodRange(QWidget* page, const QList<ReportPeriod>& periods, int index,
                                  const QComboBox* periodCombo, const QComboBox* fromHour, const QComboBox* toHour)
{
    const QList<QDateTime> range =
        PeriodRangeAt(periods, index, periodCombo->currentText(), fromHour->currentText(), toHour->currentText());
    // Only an optional text without exactly two parts gets here empty. Invalid times still come as
    // a list of two and pass without this prompt.
    if (range.isEmpty())
        ShowPagePrompt(page, PageText(page, "Please select time!"), LXGUI::LXMessageBox::Yes);
    return range;
}

void TakePickedRange(const LXGUI::LXCalendarEx* calendar, QComboBox* period, QComboBox* fromHour, QComboBox* toHour)
{
    QDateTime from;
    QDateTime to;
    calendar->DateTimeRange(from, to);
    const QString format = QLatin1String(kDateFormat);
    // Needs an editable combo, since lineEdit() is null otherwise.
    period->lineEdit()->setText(QStringLiteral("%1-%2").arg(from.date().toString(format), to.date().toString(format)));

    const QStringList parts = period->lineEdit()->text().split(QLatin1Char('-'));
    if (parts.size() != 2)
        return;
    const QString timeFormat = QLatin1String(kTimeFormat);
    const QDateTime start = QDateTime::fromString(StartText(parts.at(0), fromHour->currentText()), timeFormat);
    const QDateTime end = QDateTime::fromString(EndText(parts.at(1), toHour->currentText()), timeFormat);
    // daysTo counts changes of date, not 24-hour spans, so this agrees with the 0 or 1 day rule in
    // ReportPeriodRange.
    const bool shortRange = start.daysTo(end) < 2;
    fromHour->setEnabled(shortRange);
    toHour->setEnabled(shortRange);
}
