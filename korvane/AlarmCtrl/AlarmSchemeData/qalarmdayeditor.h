#pragma once

#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QWidget>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

class QPushButton;

// One day row of the week plan: a bar from 00:00:00 to 23:59:59 on which the day's armed periods are drawn
// and edited with the mouse in quarter hours. The row never commits a drag itself: it reports start, movement
// and end, and its host decides which rows take the drag (CheckEdit, then ApplyEdit). A row may show and
// commit the drag of another row (its edit source), so that one drag edits several days.
class QAlarmDayEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QAlarmDayEditor(QWidget* parent = nullptr);
    ~QAlarmDayEditor() override;

    void SetTimeList(const AlarmDefenceTime_t& lstTime);
    int GetTimeList(AlarmDefenceTime_t& lstTime);
    // Whether the pending drag may be applied; shows the tip when it would leave too many periods.
    bool CheckEdit();
    // Applies the pending drag when it is acceptable, and repaints either way.
    void ApplyEdit();
    void SetEditSource(QAlarmDayEditor* source);

    // The most periods a day may hold.
    static constexpr int MaxPeriods = 6;

signals:
    void SignalCopySettingToOthers(int dayMask, AlarmDefenceTime_t lstTime);
    void SignalEditStart(QAlarmDayEditor* editor);
    void SignalEditing(QAlarmDayEditor* editor);
    void SignalEditReady(QAlarmDayEditor* editor);
    void SignalInternalShowTip(QPoint globalPos, QString text);

public slots:
    void OnDetail();
    void OnShowTip(QPoint globalPos, QString text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Form;

    void SetupUi();
    bool HandleMouse(QEvent* event);
    void UpdateHoverMode(int x);
    void PaintBar();
    // The edit routine behind CheckEdit (apply false) and ApplyEdit (apply true).
    bool Edit(bool apply);
    const QAlarmDayEditor* RangeOwner() const;
    int PixelToSecond(int x) const;
    int SecondToPixel(int second) const;

    Form* m_ui = nullptr;
    QWidget* m_pDisplay = nullptr;
    AlarmDefenceTime_t m_lstTime;
    // The drag range: press point and current point, in seconds.
    int m_nPressSecond = 0;
    int m_nCurrentSecond = 0;
    bool m_bPressed = false;
    bool m_bEraseMode = false;
    QColor m_clrTime = QColor(QStringLiteral("#3AAA24"));
    QColor m_clrGrid = QColor(QStringLiteral("#DDDDDD"));
    // Not owned; guarded, so a row deleted while linked is simply forgotten.
    QPointer<QAlarmDayEditor> m_pEditSource;
    QCursor m_drawCursor;
    QCursor m_eraseCursor;
    bool m_bDrawCursorLoaded = false;
    bool m_bEraseCursorLoaded = false;
};
