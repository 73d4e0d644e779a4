#pragma once

#include <QDate>
#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class QPushButton;
class QTimeEdit;

namespace LXGUI {

// A range calendar for a pop-up: the operator clicks the two ends of a range of days (in either order,
// across months), and the calendar reports the pick with SgnDateTimeChanged and then asks its owner to hide
// it with SgnCalendarHide (so does Esc). With the time editors shown, the two clicks only mark the range,
// and "OK" reports it with the editors' times.
class LXCalendarEx : public QWidget
{
    Q_OBJECT
public:
    // Restriction modes (bits), as the date-time calendar's: no day after today. Other bits are ignored.
    enum { RestrictToToday = 1 };

    explicit LXCalendarEx(QWidget* parent = nullptr);

    void SetRestrcitDateRange(int mode);
    int RestrictMode() const { return m_restrictMode; }
    void SetTimeEditVisible(bool visible);
    // Preselects the range (the dates and the editors' times) and shows the month of its start.
    void SetSelDate(const QDateTime& from, const QDateTime& to);
    // The range picked last, or the one preselected: its dates with the editors' times.
    void DateTimeRange(QDateTime& from, QDateTime& to) const;

    QCalendarWidget* Calendar() const { return m_pCalendar; }
    QTimeEdit* FromTimeEdit() const { return m_pFromTime; }
    QTimeEdit* ToTimeEdit() const { return m_pToTime; }
    QPushButton* OkButton() const { return m_pOk; }
    // True between the first and the second click of a pick.
    bool IsPicking() const { return m_anchor.isValid(); }

signals:
    void SgnDateTimeChanged();
    void SgnCalendarHide();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnDayPicked(const QDate& date);
    void OnOk();

private:
    void MarkRange();

    QCalendarWidget* m_pCalendar = nullptr;
    QWidget* m_pTimeRow = nullptr;
    QTimeEdit* m_pFromTime = nullptr;
    QTimeEdit* m_pToTime = nullptr;
    QPushButton* m_pOk = nullptr;
    QDate m_from;
    QDate m_to;
    QDate m_anchor;  // first end of a pick under way
    QDate m_markedFrom;
    QDate m_markedTo;
    int m_restrictMode = 0;
};

} // namespace LXGUI
