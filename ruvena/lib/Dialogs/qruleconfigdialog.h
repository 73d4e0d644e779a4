#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "Dialogs/alarmmessagecaps.h"
#include "Dialogs/timesection.h"
#include "Vudeve/ivstitlebardrag.h"

class QAlarmMessageWidget;
class QLabel;
class QRuleParamConfigWidget;
class QTabWidget;
class QTimeSettingWidget;
struct NormalRuleItem;

// The modal dialog in which the operator edits one rule's parameters, weekly arming periods and alarm
// linkage. Frameless; dragged by its title bar. The pages work on copies, and only OK writes them back into
// the rule's records. One instance serves every editor of a loaded library; its form is
// "QRuleConfigWidget.ui".
class QRuleConfigDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QRuleConfigDialog(QWidget* parent = nullptr);
    ~QRuleConfigDialog() override;

    // Loads the form; the style sheet is set only when the form is complete.
    void SetViewStyle(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    bool IsFormLoaded() const;
    // The scenario type (IvsConfigType) of the editor using the dialog.
    void SetConfigType(int type);

    // What the device supports, told once after the editor loaded its capabilities.
    void SetRuleParamCaps(const void* sceneCaps);
    void SetTimeSectionCount(int perDay);
    // The 10-word record (IvsEventHandlerCaps) widened into the dialog's copy; null keeps the copy.
    void SetAlarmMessageCaps(const void* shortCaps, const void* splitCaps);
    void SetAlarmMessageCapsEx(const AlarmMessageCaps* caps, const void* splitCaps, const QStringList* voiceFiles);
    // alarmOutNum -1 keeps the stored alarm-output count.
    void SetAlarmOutNum(int alarmOutNum, int channelNum);

    // The rule to edit, bound before each run: its capability entry, type and parameter record (an address).
    void SetRuleParam(int capsIndex, qlonglong ruleType, qlonglong ruleRecord);
    void SetTimeSectionInfo(TimeSection* table, int days, int perDay);
    void SetAlarmMessageConfig(void* alarmRecord);
    // The rules the time page may paste arming periods into.
    void SetRuleList(const QList<NormalRuleItem*>& rules);
    void ShowRuleConfig();

public slots:
    void on_m_btnOK_clicked();
    void on_m_btnCancel_clicked();
    void on_m_btnClose_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void UpdateTabs();
    void GiveAlarmPageCaps(const void* splitCaps, const QStringList* voiceFiles);

    QWidget* m_form = nullptr;
    QLabel* m_labTitleBar = nullptr;
    QTabWidget* m_tabRuleConfigWidget = nullptr;
    QWidget* m_wParamConfig = nullptr;
    QWidget* m_wTimeSetting = nullptr;
    QWidget* m_wAlarmMessage = nullptr;
    QRuleParamConfigWidget* m_widRuleParamConfig = nullptr;
    QTimeSettingWidget* m_widTimeSetting = nullptr;
    QAlarmMessageWidget* m_widAlarmMessage = nullptr;
    IvsTitleBarDrag m_titleDrag;
    AlarmMessageCaps m_alarmCaps;
    AlarmMessageCaps* m_pAlarmCaps = &m_alarmCaps;
};
