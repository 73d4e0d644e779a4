/*
 * Hosts the parameter, time and alarm pages of one rule in a tab widget and decides which of the
 * tabs are present. Capabilities set the time and alarm tabs through UpdateTabs, while the
 * parameter tab depends on the rule and is settled in ShowRuleConfig. Apart from the alarm
 * capabilities kept in m_alarmCaps, the setters hand their data straight to a page, so the form
 * has to be loaded before them. The rule's data is bound next, then ShowRuleConfig fills the
 * pages, and OK checks and saves them.
 */
#include "qruleconfigdialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>

#include "Dialogs/qalarmmessagewidget.h"
#include "Dialogs/qruleparamconfigwidget.h"
#include "Dialogs/qtimesettingwidget.h"
#include "Vudeve/ivsformembed.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/qivsuiloader.h"

QRuleConfigDialog::QRuleConfigDialog(QWidget* parent)
    : QDialog(parent)
{
    // The hint is added to the existing flags, so the window keeps the dialog type QDialog gave
    // it.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

QRuleConfigDialog::~QRuleConfigDialog() = default;

void QRuleConfigDialog::SetViewStyle(const QString& uiDir, const QString& styleSheet)
{
    if (LoadUI(uiDir))
        setStyleSheet(styleSheet);
}

bool QRuleConfigDialog::LoadUI(const QString& uiDir)
{
    if (m_form) {
        m_form->setParent(nullptr);
        delete m_form;
    }
    // All pointers into the old form are reset before the new load, so that a failure leaves
    // nulls, which the setters test, and not addresses of deleted widgets.
    m_form = nullptr;
    m_labTitleBar = nullptr;
    m_tabRuleConfigWidget = nullptr;
    m_wParamConfig = nullptr;
    m_wTimeSetting = nullptr;
    m_wAlarmMessage = nullptr;
    m_widRuleParamConfig = nullptr;
    m_widTimeSetting = nullptr;
    m_widAlarmMessage = nullptr;

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QRuleConfigWidget.ui"), this);
    if (!m_form)
        return false;
    m_labTitleBar = m_form->findChild<QLabel*>(QStringLiteral("m_labTitleBar"));
    m_tabRuleConfigWidget = m_form->findChild<QTabWidget*>(QStringLiteral("m_tabRuleConfigWidget"));
    m_wParamConfig = m_form->findChild<QWidget*>(QStringLiteral("m_wParamConfig"));
    m_wTimeSetting = m_form->findChild<QWidget*>(QStringLiteral("m_wTimeSetting"));
    m_wAlarmMessage = m_form->findChild<QWidget*>(QStringLiteral("m_wAlarmMessage"));
    m_widRuleParamConfig = m_form->findChild<QRuleParamConfigWidget*>(QStringLiteral("m_widRuleParamConfig"));
    m_widTimeSetting = m_form->findChild<QTimeSettingWidget*>(QStringLiteral("m_widTimeSetting"));
    m_widAlarmMessage = m_form->findChild<QAlarmMessageWidget*>(QStringLiteral("m_widAlarmMessage"));
    // An incomplete form is neither embedded nor given its tabs. ShowRuleConfig and the OK slot
    // make the same test and do nothing in that state.
    if (!IsFormLoaded())
        return false;

    EmbedIvsForm(this, m_form);
    // The tab set follows the capabilities already told, also after a new form.
    UpdateTabs();
    return true;
}

bool QRuleConfigDialog::IsFormLoaded() const
{
    // Of the three inner pages only the time page is asked about a form of its own; for the other
    // two it is enough that they were found.
    return m_form && m_labTitleBar && m_tabRuleConfigWidget && m_wParamConfig && m_wTimeSetting && m_wAlarmMessage
           && m_widRuleParamConfig && m_widTimeSetting && m_widAlarmMessage && m_widTimeSetting->IsFormLoaded();
}

void QRuleConfigDialog::SetConfigType(int type)
{
    if (m_widRuleParamConfig)
        m_widRuleParamConfig->SetConfigType(type);
}

void QRuleConfigDialog::SetRuleParamCaps(const void* sceneCaps)
{
    if (m_widRuleParamConfig)
        m_widRuleParamConfig->SetRuleParamCaps(sceneCaps);
}

void QRuleConfigDialog::SetTimeSectionCount(int perDay)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetSectionCount(perDay);
}

void QRuleConfigDialog::SetAlarmMessageCaps(const void* shortCaps, const void* splitCaps)
{
    if (shortCaps)
        WidenAlarmMessageCaps(static_cast<const IvsEventHandlerCaps*>(shortCaps), &m_alarmCaps);
    // The tabs are rebuilt even when shortCaps is null, from the copy kept earlier. This variant
    // hands the alarm page a null voice file list; SetAlarmMessageCapsEx is the one that carries a
    // list.
    UpdateTabs();
    GiveAlarmPageCaps(splitCaps, nullptr);
}

void QRuleConfigDialog::SetAlarmMessageCapsEx(const AlarmMessageCaps* caps, const void* splitCaps,
                                              const QStringList* voiceFiles)
{
    if (caps)
        m_alarmCaps = *caps;
    UpdateTabs();
    GiveAlarmPageCaps(splitCaps, voiceFiles);
}

void QRuleConfigDialog::GiveAlarmPageCaps(const void* splitCaps, const QStringList* voiceFiles)
{
    if (!m_widAlarmMessage)
        return;
    // The page gets the address of the dialog's own copy, not of the caller's record, so the
    // caller's capabilities need not outlive the call. No such copy is made of splitCaps and
    // voiceFiles, which are passed on as they came.
    m_widAlarmMessage->SetAlarmMessageCaps(m_pAlarmCaps);
    m_widAlarmMessage->SetSplitCaps(splitCaps);
    m_widAlarmMessage->SetVoiceFiles(voiceFiles);
}

void QRuleConfigDialog::SetAlarmOutNum(int alarmOutNum, int channelNum)
{
    if (m_widAlarmMessage)
        m_widAlarmMessage->SetAlarmOutNum(alarmOutNum, channelNum);
}

void QRuleConfigDialog::SetRuleParam(int capsIndex, qlonglong ruleType, qlonglong ruleRecord)
{
    if (m_widRuleParamConfig)
        m_widRuleParamConfig->SetRuleParam(capsIndex, ruleType, ruleRecord);
}

void QRuleConfigDialog::SetTimeSectionInfo(TimeSection* table, int days, int perDay)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetTimeSections(table, days, perDay);
}

void QRuleConfigDialog::SetAlarmMessageConfig(void* alarmRecord)
{
    if (m_widAlarmMessage)
        m_widAlarmMessage->SetAlarmMessageConfig(alarmRecord);
}

void QRuleConfigDialog::SetRuleList(const QList<NormalRuleItem*>& rules)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetRuleList(rules);
}

void QRuleConfigDialog::UpdateTabs()
{
    if (!m_tabRuleConfigWidget)
        return;
    // Both tabs are taken out first and added again below, which keeps the time tab before the
    // alarm tab and prevents duplicates on repeated calls. removeTab does not delete the page, so
    // the pointers stay usable; indexOf gives -1 for a page that is not in the tab set.
    for (QWidget* page : {m_wTimeSetting, m_wAlarmMessage}) {
        const int index = m_tabRuleConfigWidget->indexOf(page);
        if (index >= 0)
            m_tabRuleConfigWidget->removeTab(index);
    }
    const int32_t* words = m_alarmCaps.words;
    if (words[kIvsCapsTimeSection] != 0)
        m_tabRuleConfigWidget->addTab(m_wTimeSetting, tr("Time Setting"));
    // MMS and voice alone offer nothing the page shows without one of the other groups.
    bool linkage = words[kIvsCapsMessage] != 0;
    // The loop relies on the capability indexes from kIvsCapsRecord to kIvsCapsTour being
    // contiguous; both ends count. One nonzero word among them, or the message word, is enough for
    // the tab.
    for (int word = kIvsCapsRecord; word <= kIvsCapsTour; ++word)
        linkage = linkage || words[word] != 0;
    if (linkage)
        m_tabRuleConfigWidget->addTab(m_wAlarmMessage, tr("Alarm Message"));
}

void QRuleConfigDialog::ShowRuleConfig()
{
    if (!IsFormLoaded())
        return;
    // ShowRuleParam has to run first: it clears the choices of the previous rule, builds those of
    // the bound one and sets the flag that HasRuleParam reports below.
    m_widRuleParamConfig->ShowRuleParam();
    m_widRuleParamConfig->ShowRuleParamValues();
    // An index below 0 means the tab is currently out. Inserting at 0 puts the parameters ahead of
    // the tabs from UpdateTabs, giving parameters, time, alarm when all are present.
    const int paramTab = m_tabRuleConfigWidget->indexOf(m_wParamConfig);
    if (m_widRuleParamConfig->HasRuleParam() && paramTab < 0)
        m_tabRuleConfigWidget->insertTab(0, m_wParamConfig, tr("Parameters Configuration"));
    else if (!m_widRuleParamConfig->HasRuleParam() && paramTab >= 0)
        m_tabRuleConfigWidget->removeTab(paramTab);
    m_widTimeSetting->ShowTimeSections();
    m_widAlarmMessage->ShowAlarmMessageCaps();
    m_widAlarmMessage->ShowAlarmMessageConfig();
    m_tabRuleConfigWidget->setCurrentIndex(0);
}

void QRuleConfigDialog::on_m_btnOK_clicked()
{
    if (!IsFormLoaded())
        return;
    // Both checks come before the first save, so a rejected value leaves all of the rule's records
    // untouched and the dialog open.
    if (!m_widRuleParamConfig->CheckRuleParam())
        return;
    if (!m_widTimeSetting->CheckTimeSections(true))
        return;
    // All three pages save, whether or not their tab is present.
    m_widRuleParamConfig->SaveRuleParam();
    m_widTimeSetting->SaveTimeSections();
    m_widAlarmMessage->SaveAlarmMessageConfig();
    accept();
}

void QRuleConfigDialog::on_m_btnCancel_clicked()
{
    reject();
}

void QRuleConfigDialog::on_m_btnClose_clicked()
{
    reject();
}

// The dialog has no window frame: a left press on the title bar starts a drag.
void QRuleConfigDialog::mousePressEvent(QMouseEvent* event)
{
    // The rectangle has the label's size but starts at the origin, so the form has to keep its
    // title bar in the top left corner.
    if (m_labTitleBar && m_titleDrag.Press(event, QRect(QPoint(0, 0), m_labTitleBar->size()))) {
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void QRuleConfigDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_titleDrag.Move(this, event)) {
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void QRuleConfigDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_titleDrag.Release(event);
    QDialog::mouseReleaseEvent(event);
}
