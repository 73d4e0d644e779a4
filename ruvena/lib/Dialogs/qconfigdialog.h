#pragma once

#include <QDialog>
#include <QList>

#include "Dialogs/timesection.h"
#include "Pages/normalruleitem.h"
#include "Vudeve/ivstitlebardrag.h"

class QLabel;
class QLaneParamConfigWidget;
class QStackedWidget;
class QTimeSettingWidget;

// The shared configuration dialog: the weekly time sections of a rule (mode 0) or the parameters of a
// traffic lane (mode 1). Frameless; dragged by its title bar. Its form is "QConfigWidget.ui".
class QConfigDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QConfigDialog(QWidget* parent = nullptr);
    ~QConfigDialog() override;

    void SetViewStyle(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    // The form and both pages' own forms are complete.
    bool IsFormLoaded() const;

    // 0 time sections, 1 lane parameters; before ShowPage and before the dialog runs.
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    // The page of a mode; null for another value.
    QWidget* GetPage(int mode) const;
    void SetRuleList(const QList<NormalRuleItem*>& rules);
    void SetTimeSections(TimeSection* table, int days, int perDay);
    void SetSectionCount(int count);
    void ShowPage();

public slots:
    void on_m_btnOK_clicked();
    void on_m_btnCancel_clicked();
    void on_m_btnClose_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* m_form = nullptr;
    QLabel* m_labTitleBar = nullptr;
    QStackedWidget* m_stackedConfigWidget = nullptr;
    QTimeSettingWidget* m_widTimeSetting = nullptr;
    QLaneParamConfigWidget* m_widLaneParamConfig = nullptr;
    IvsTitleBarDrag m_titleDrag;
    int m_mode = 0;
};
