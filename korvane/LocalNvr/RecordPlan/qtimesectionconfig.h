#pragma once

#include <QList>

#include "LocalNvr/RecordPlan/recplansection.h"
#include "lxgui/lxdialog.h"

class QCheckBox;
class QPushButton;
class QTimeEdit;

// Centres a widget on the desktop, keeping its size.
void CenterOnDesktop(QWidget* widget);

// The six time sections of one day of a channel's week plan as rows of times to the second and record
// kinds, written on "Save" to the days ticked below them. The page hands in the channel's week and takes
// the whole week back on sgnOnOK.
class QTimeSectionConfig : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit QTimeSectionConfig(QWidget* parent = nullptr);
    ~QTimeSectionConfig() override;

    void SetCurrentDay(int nDay);
    void SetWeekSections(const RecPlanWeek& week);
    void GetWeekSections(RecPlanWeek& week) const;
    // Smart recording exists from NVR version 3.0 (0x30000) on.
    void SetVersion(int nVersion);

signals:
    void sgnOnOK();

public slots:
    void OnCheckType(bool bChecked);
    void OnCheckWeek(bool bChecked);
    void OnCheckDay(bool bChecked);
    void OnOK();
    void OnCancel();

private:
    struct Form;

    void SetupUi(QWidget* widget);
    void Connect(bool bConnect);
    int RowBegin(int row) const;
    int RowEnd(int row) const;
    QCheckBox* KindBox(int row, int column) const { return m_lstKindBoxes[row * kRecPlanKinds + column]; }

    Form* m_ui = nullptr;
    int m_nCurrentDay = 0;
    RecPlanWeek m_week;
    int m_nVersion = 0x30000;
    // Begin and end of each row in turn.
    QList<QTimeEdit*> m_lstTimeEdits;
    // Row by row, Regular, Motion, Alarm, MD&Alarm, Smart.
    QList<QCheckBox*> m_lstKindBoxes;
    // Sunday first: the index is the day of the week.
    QList<QCheckBox*> m_lstDayBoxes;
};
