#pragma once

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QPushButton;
class QTimeEdit;

namespace LXGUI {

// A date-time range picker. Closed it shows the chosen begin and end; a click opens a panel with two months
// side by side, the month of the begin on the left and the month of the end on the right, each with its
// time of day. The owner can mark days (days with records) on either month; the marks stay until cleared.
class LXDateTimeCalendar : public QWidget
{
    Q_OBJECT
public:
    // Restriction modes (bits): no day after today; the end not on a day before the begin.
    enum { RestrictToToday = 1, RestrictEndAfterBegin = 2 };

    explicit LXDateTimeCalendar(QWidget* parent = nullptr);
    ~LXDateTimeCalendar() override;

    // Chooses the range and shows the begin's and the end's months.
    void SetSelDate(const QDateTime& begin, const QDateTime& end);
    void SetRestrcitDateRange(int mode);
    int RestrictMode() const { return m_restrictMode; }
    // The chosen range, local time.
    void DateTimeRange(QDateTime& begin, QDateTime& end) const;

    // Marks (or unmarks) a day on the begin's or the end's month panel.
    void SetStartRecordDate(int year, int month, int day, bool hasRecord);
    void SetEndRecordDate(int year, int month, int day, bool hasRecord);
    // Takes every mark away from both months.
    void ClearRecord();
    bool IsStartRecordDate(const QDate& date) const;
    bool IsEndRecordDate(const QDate& date) const;

    // Turns a month panel to another month, as the operator does with its arrows.
    void ShowStartMonth(int year, int month);
    void ShowEndMonth(int year, int month);

    void ShowPopup();
    void HidePopup();
    bool IsPopupVisible() const;
    QCalendarWidget* StartCalendar() const { return m_pStartCalendar; }
    QCalendarWidget* EndCalendar() const { return m_pEndCalendar; }
    QTimeEdit* StartTimeEdit() const { return m_pStartTime; }
    QTimeEdit* EndTimeEdit() const { return m_pEndTime; }
    // The text of the closed picker.
    QString RangeText() const;

signals:
    void SgnStartYearMonthChanged(int iYear, int iMonth);
    void SgnEndYearMonthChanged(int iYear, int iMonth);

private:
    void ApplyRestriction();
    void UpdateText();
    static bool IsMarked(const QCalendarWidget* calendar, const QDate& date);
    static void Mark(QCalendarWidget* calendar, const QDate& date, bool mark);

    QPushButton* m_pDisplay = nullptr;
    QFrame* m_pPopup = nullptr;
    QCalendarWidget* m_pStartCalendar = nullptr;
    QCalendarWidget* m_pEndCalendar = nullptr;
    QTimeEdit* m_pStartTime = nullptr;
    QTimeEdit* m_pEndTime = nullptr;
    int m_restrictMode = 0;
};

} // namespace LXGUI
