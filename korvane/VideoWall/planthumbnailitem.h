#pragma once

#include <QString>
#include <QWidget>

class QToolButton;

namespace LXGUI {
class LXLineEdit;
}

// One entry of the wall's plan strip: a picture standing for the plan, its name in an editable field and a
// delete button. The item only reports what the operator does (pick, rename, delete) and shows whether it is
// selected; the strip and the page decide what happens.
class PlanThumbnailItem : public QWidget
{
    Q_OBJECT
public:
    explicit PlanThumbnailItem(QWidget* parent = nullptr);
    ~PlanThumbnailItem() override;

    // Shows the name in the field and its tool tip and makes it the name rename requests are compared with;
    // with edit the field takes the keyboard focus with its whole text selected.
    void SetPlanName(const QString& name, bool edit);
    QString GetPlanName() const { return m_strPlanName; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected);
    void HideDeleteButton();

signals:
    void SignalSelectPlan(QString strPlanName);
    void SignalDeletePlan(QString strPlanName);
    void SignalRenamePlan(QString strOldName, QString strNewName);

private slots:
    void OnDeletePlanBtnClicked();
    void OnEditPlanNameFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupUi();
    void PaintLogo();

    QWidget* m_wgtLogo = nullptr;
    LXGUI::LXLineEdit* m_lineEditPlanName = nullptr;
    QToolButton* m_btnDelete = nullptr;
    bool m_bSelected = false;
    QString m_strPlanName;
};
