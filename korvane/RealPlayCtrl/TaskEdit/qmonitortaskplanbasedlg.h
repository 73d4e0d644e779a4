#pragma once

#include <QWidget>

class QTaskPlanEditor;
class TaskPlanSchemeManager;

// The page of the plan editor tab: attaches the editor to the application's plan store and saves the
// store when the tab goes.
class QMonitorTaskPlanBaseDlg : public QWidget
{
public:
    explicit QMonitorTaskPlanBaseDlg(QWidget* parent = nullptr);
    ~QMonitorTaskPlanBaseDlg() override;

    QTaskPlanEditor* Editor() const { return m_editor; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    TaskPlanSchemeManager* m_store = nullptr;
    QTaskPlanEditor* m_editor = nullptr;
};
