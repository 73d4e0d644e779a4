#pragma once

#include <array>
#include <memory>

#include <QMap>
#include <QTime>

#include "RealPlayCtrl/planinterval.h"
#include "lxgui/lxdialog.h"

class QAbstractButton;
class TaskPlanSchemeManager;
struct QDayPlanEditorForm;

// "Timed TaskPlan Setting": the day timeline and the seven week-day timelines of every plan, edited side by
// side and written back only on "Save", with the scheme's choice of day or week plan. No two intervals of
// one timeline share a second, whatever plans they name, so at most one plan is due at any moment.
class QDayPlanEditor : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    using Timeline = QMap<QTime, PlanInterval_t>; // by start time

    explicit QDayPlanEditor(QWidget* parent = nullptr);
    ~QDayPlanEditor() override;

    // Not owned. Loads every plan's intervals; nothing for null or the manager already held.
    void SetSchemeManager(TaskPlanSchemeManager* manager);

private slots:
    void OnChangePlanType();
    void OnTabClicked();
    void OnDelTimeInterval();
    void OnSave();
    void OnAdd();

private:
    void BuildForm(QWidget* host);
    void InitWidgets();
    void UpdateIntervalTable();
    // Week-day index of the current tab: 0 Sunday ... 6 Saturday.
    int GetCurrentDayIndex() const;
    // The day timeline in day mode, else the current tab's week-day timeline.
    Timeline& ShownTimeline();

    std::unique_ptr<QDayPlanEditorForm> m_ui;
    bool m_bDayPlanShown = true;
    QAbstractButton* m_pCurrentTab = nullptr;
    TaskPlanSchemeManager* m_pSchemeManager = nullptr;
    Timeline m_dayIntervals;
    std::array<Timeline, 7> m_weekIntervals; // 0 Sunday ... 6 Saturday
};
