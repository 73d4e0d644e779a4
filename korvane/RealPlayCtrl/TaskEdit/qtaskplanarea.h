/*
 * Declares the plan list widget: names come in through SetPlanNames, and the operator's wishes go
 * out as signals that name the plans concerned.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTaskPlanIconButton;
namespace LXGUI {
class LXCheckBox;
}

// The list of monitor plans: add, delete (the checked plans), the schedule editor, check marks and
// renaming in place. It keeps no plans: it shows the names it is given and reports what the operator does.
class QTaskPlanArea : public QWidget
{
    Q_OBJECT
public:
    explicit QTaskPlanArea(QWidget* parent = nullptr);
    ~QTaskPlanArea() override;

    // Replaces the whole list and emits SignalPlanSelectionChanged before it returns, so a
    // receiver connected directly runs inside this call.
    void SetPlanNames(const QStringList& names);
    void SelectPlan(const QString& name);
    QString GetCurrentPlanName() const;
    // Opens the in-place editor on the current item, if there is one; the result arrives later
    // through SignalModifyPlanName.
    void EditCurrentPlanName();

    QListWidget* List() const { return m_list; }
    QTaskPlanIconButton* AddButton() const { return m_btnAdd; }
    QTaskPlanIconButton* DeleteButton() const { return m_btnDel; }
    QPushButton* DayPlanButton() const { return m_btnDayPlan; }
    QPushButton* EditButton() const { return m_btnEdit; }
    LXGUI::LXCheckBox* CheckAll() const { return m_chkAll; }

signals:
    void SignalPlanSelectionChanged(QString name);
    void SignalAddTaskPlan(QString name);
    void SignalDelTaskPlans(QList<QString> names);
    // Sent when the list already shows newName. A receiver that refuses the name has to call
    // SetPlanNames to bring the old one back.
    void SignalModifyPlanName(QString oldName, QString newName);
    void SignalOpenDayPlanEditor();

public slots:
    void OnAddTaskPlan();
    void OnDeleteTaskPlans();
    void OnChkButtonClicked();
    void OnSelectionChanged();
    void OnListWidgetItemChanged(QListWidgetItem* item);
    void OnModifyPlanName();
    void OnEditDayPlan();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupUi();
    void UpdateCheckAll();

    QTaskPlanIconButton* m_btnAdd = nullptr;
    QTaskPlanIconButton* m_btnDel = nullptr;
    QPushButton* m_btnDayPlan = nullptr;
    LXGUI::LXCheckBox* m_chkAll = nullptr;
    QLabel* m_label = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_btnEdit = nullptr;
    // Name of the current plan as last reported or set; OnListWidgetItemChanged compares an edited
    // item with it.
    QString m_currentPlanName;
};
