#pragma once

#include <QWidget>

#include "Dialogs/timesection.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QTime;
class QTimeEdit;

// The editor of one section: an enable check box and begin and end times. Edits go straight into the bound
// record. Builds its form in code.
class QTimeSectionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QTimeSectionWidget(QWidget* parent = nullptr);
    ~QTimeSectionWidget() override;

    void SetIndex(int index);
    int GetIndex() const { return m_index; }
    void SetTimeSection(TimeSection* section);
    // Fills the controls from section, else from the bound record; does not bind section.
    void ShowTimeSection(TimeSection* section = nullptr);
    void GetTimeSection(TimeSection* out) const;
    // A disabled section is valid; an enabled one when its begin is not later than its end.
    bool IsValid() const;

signals:
    void TimeSectionEdited(int index);

public slots:
    void on_m_ckEnable_stateChanged(int state);
    void on_m_tedtBeginTime_timeChanged(const QTime& time);
    void on_m_tedtEndTime_timeChanged(const QTime& time);

private:
    void SetupUi();

    QGridLayout* m_gridLayout = nullptr;
    QTimeEdit* m_tedtEndTime = nullptr;
    QTimeEdit* m_tedtBeginTime = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QCheckBox* m_ckEnable = nullptr;
    bool m_write = true;
    int m_index = 0;
    TimeSection* m_section = nullptr;
};
