#pragma once

#include <QList>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "lxgui/lxcustomdialog.h"

class QCheckBox;

// The time-section dialog of one day row: up to six sections typed to the second, and the days that take
// them. On OK the valid sections, fused where they overlap or touch, become the periods of every checked day.
class QAlarmDayDetailEditor : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit QAlarmDayDetailEditor(QWidget* parent = nullptr);
    ~QAlarmDayDetailEditor() override;

    void SetTimeList(const AlarmDefenceTime_t& lstTime);
    // The union of the valid sections, ordered; -1 (and an empty list) when the boundaries do not pair up.
    int GetTimeList(AlarmDefenceTime_t& lstTime);
    // Bit 0 Sunday ... bit 6 Saturday.
    void SetCheckedDays(int dayMask);
    int GetCheckedDays() const;

    static constexpr int SectionCount = 6;

public slots:
    void OnBtnOkClicked();
    void OnBtnCancelClicked();
    void OnChkAll();
    void OnUpdateChkAll();

private:
    struct Form;

    void SetupUi(QWidget* widget);

    Form* m_ui = nullptr;
    // Sunday first, so that index i is bit i of a day mask.
    QList<QCheckBox*> m_lstDayBoxes;
};
