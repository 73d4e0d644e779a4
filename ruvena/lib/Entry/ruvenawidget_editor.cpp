/*
 * Fills the configuration page once the scenario type is known, either with the device's own rule
 * dialog or with one of the scenario editors. ShowIvsConfigWidget runs when the information task
 * ends, checks its result and picks one of the two ways; web and platform calls reach
 * CreateDeviceDialog directly. Editors borrow the widget's rule and configuration dialogs, so
 * creating one also sets the rule dialog to the scenario where it is used. An editor has to be
 * complete before it is given its channel and told to load.
 */
#include "ruvenawidget.h"

#include <QLabel>
#include <QLayout>
#include <QStackedWidget>

#include "Dialogs/qconfigdialog.h"
#include "Dialogs/qruleconfigdialog.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Editors/qivsatmconfigwidget.h"
#include "Editors/qivsconfigwidget.h"
#include "Editors/qivsfaceconfigwidget.h"
#include "Editors/qivsfacedetectionconfigwidget.h"
#include "Editors/qivsfacerecognitionconfigwidget.h"
#include "Editors/qivspeoplecounterconfigwidget.h"
#include "MasterSlave/qivsmasterslaveconfigwidget.h"
#include "MasterSlave/qivsmasterslavetrafficeventconfigwidget.h"
#include "Traffic/qivsplateconfigwidget.h"
#include "Traffic/qivsplatepicconfigwidget.h"
#include "Traffic/qivsmultiscenetrafficeventconfigwidget.h"
#include "Traffic/qivstrafficeventconfigwidget.h"
#include "Traffic/qivsintellitracktrafficeventconfigwidget.h"
#include "Traffic/qivsintellitracksdconfigwidget.h"
#include "ivora/qivsipcconfig.h"
#include "ivora/qivssdconfig.h"
#include "Vudeve/ivsmessage.h"

// Choosing and creating what the configuration page shows once the device information is read.

QIvsDeviceRuleConfigBase* RuvenaWidget::CreateDeviceDialog(IvsConfigType type)
{
    // The callers pass only types 15, 19 and 20, so the else branch stands for the two camera
    // types.
    QIvsDeviceRuleConfigBase* dialog = nullptr;
    QString styleKey;
    if (type == IvsCfgSpeedDome) {
        dialog = new QIvsSDConfig(m_ivsConfigPage);
        styleKey = QStringLiteral("IvsSDConfig");
    } else {
        dialog = new QIvsIPCConfig(m_ivsConfigPage);
        styleKey = QStringLiteral("IvsSmartIPCConfig");
    }
    // The page owns the dialog as its parent, and LoadUI has made sure that the page has a layout.
    m_ivsConfigPage->layout()->addWidget(dialog);
    dialog->setStyleSheet(m_styles.value(styleKey));
    dialog->setStylePath(m_uiDir);
    dialog->setDialogStyle(m_styles.value(QStringLiteral("DeviceRuleConfig")));
    dialog->setConfigType(int(type));
    // Connected before the caller runs showConfig, so that no result of the dialog is missed.
    connect(dialog, &QIvsDeviceRuleConfigBase::IvsConfigResult, this, &RuvenaWidget::showIvsSettingResult);
    m_deviceDialog = dialog;
    m_ivsStackedWidget->setCurrentWidget(m_ivsConfigPage);
    // Both counts are those the host set before this call; without such calls they are 0. A later
    // SetChannelNum does not reach a dialog already created.
    dialog->setChannelNum(m_channelCount, m_alarmOutCount);
    return dialog;
}

void RuvenaWidget::ShowIvsConfigWidget()
{
    // A web or platform call made meanwhile has lowered the flag and shown its own dialog, which a
    // late finished() must not cover.
    if (!m_awaitingDeviceInfo)
        return;
    m_awaitingDeviceInfo = false;
    m_loadMovie.stop();
    if (!m_deviceInfoWatcher.future().result()) {
        // A still picture of the animation would look as if the load were still going on.
        m_labLoadMovie->clear();
        // The task wrote the failure and the model before it ended, so reading them here does not
        // race with it. With no reason recorded, the hint is the general line alone.
        const QString reason = LoadFailureText();
        m_labLoadHint->setText(reason.isEmpty() ? tr("Loading Device Infomation Falied!")
                                                : tr("Loading Device Infomation Falied!") + QLatin1Char('\n') + reason);
        emit DeviceInfoLoaded(false, reason);
        return;
    }
    // These types come from the host's own choice: the model table used for IvsCfgAuto holds none
    // of them.
    if (m_configType == IvsCfgSmartIPC || m_configType == IvsCfgIPC || m_configType == IvsCfgSpeedDome) {
        QIvsDeviceRuleConfigBase* dialog = CreateDeviceDialog(m_configType);
        dialog->setDeviceChannelInfo(static_cast<long long>(m_login), m_channel);
        dialog->showConfig();
        emit DeviceInfoLoaded(true, QString());
        return;
    }
    int code = 0;
    m_editor = CreateIvsConfigWidget(m_ivsConfigPage, m_configType, code);
    m_ivsStackedWidget->setCurrentWidget(m_ivsConfigPage);
    // Code 1 is a failure and is reported as one. Code 2, a scenario without an editor, goes on as
    // loaded with an empty page.
    if (code == 1) {
        ShowIvsMessage(2, tr("Load Ui failed!"), nullptr);
        emit DeviceInfoLoaded(false, tr("Load Ui failed!"));
        return;
    }
    // A slot connected directly runs here, before the editor has its channel, though
    // CurrentEditor() already returns it. The null check comes after the signal, so it covers code
    // 2 as well as an editor removed by a new show call from that slot.
    emit DeviceInfoLoaded(true, QString());
    if (m_editor == nullptr)
        return;
    m_ivsConfigPage->layout()->addWidget(m_editor);
    connect(m_editor, &QIIvsBaseConfigWidget::IvsConfigResult, this, &RuvenaWidget::ReturnIvsSettingResult);
    m_editor->SetDeviceInfo(m_login, m_channel, m_players, m_playerCount);
    m_editor->SetDeviceCaps(m_analyseChannels);
    // Comes last, when the editor has its login, channel, players and channel count and its
    // results are connected to the host.
    m_editor->ReloadChannel();
}

// Returns an editor with code 0, or null with code 1 when a form it needs is incomplete and code 2
// when the type has no editor. The editor is a child of parent; the caller stores it and gives it
// the channel.
QIIvsBaseConfigWidget* RuvenaWidget::CreateIvsConfigWidget(QWidget* parent, IvsConfigType type, int& code)
{
    code = 0;
    QIIvsBaseConfigWidget* editor = nullptr;
    QString styleKey;
    // These two say which shared dialogs the editor cannot work without; their forms are checked
    // together with the editor's own below.
    bool needsRuleDialog = false;
    bool needsConfigDialog = false;
    switch (type) {
    case IvsCfgGeneral: {
        auto* general = new QIvsConfigWidget(parent);
        // The rule dialog outlives the editors and would otherwise keep the scenario of the last
        // one that used it.
        m_ruleConfigDialog->SetConfigType(int(type));
        general->SetRuleConfigDialog(m_ruleConfigDialog);
        editor = general;
        styleKey = QStringLiteral("IvsConfig");
        needsRuleDialog = true;
        break;
    }
    case IvsCfgFace:
        editor = new QIvsFaceConfigWidget(parent);
        styleKey = QStringLiteral("IvsFaceConfig");
        break;
    case IvsCfgFaceDetection:
        editor = new QIvsFaceDetectionConfigWidget(parent);
        // The detection and recognition editors use the same style text as the face editor.
        styleKey = QStringLiteral("IvsFaceConfig");
        break;
    case IvsCfgFaceRecognition:
        editor = new QIvsFaceRecognitionConfigWidget(parent);
        styleKey = QStringLiteral("IvsFaceConfig");
        break;
    case IvsCfgPeopleCounter:
        editor = new QIvsPeopleCounterConfigWidget(parent);
        styleKey = QStringLiteral("IvsPeopleCounterConfig");
        needsConfigDialog = true;
        break;
    case IvsCfgATM: {
        auto* atm = new QIvsATMConfigWidget(parent);
        m_ruleConfigDialog->SetConfigType(int(type));
        atm->SetRuleConfigDialog(m_ruleConfigDialog);
        editor = atm;
        styleKey = QStringLiteral("IvsConfig");
        needsRuleDialog = true;
        break;
    }
    case IvsCfgPlate:
        editor = new QIvsPlateConfigWidget(parent);
        styleKey = QStringLiteral("IvsPlateConfig");
        needsConfigDialog = true;
        break;
    case IvsCfgPlatePic:
        editor = new QIvsPlatePicConfigWidget(parent);
        styleKey = QStringLiteral("IvsPlatePicConfig");
        break;
    case IvsCfgMultiSceneTrafficEvent:
        editor = new QIvsMultiSceneTrafficEventConfigWidget(parent);
        m_ruleConfigDialog->SetConfigType(int(type));
        styleKey = QStringLiteral("IvsMultiSceneTrafficEventConfig");
        needsRuleDialog = true;
        break;
    // The only scenario that needs both shared dialogs.
    case IvsCfgTrafficEvent: {
        auto* traffic = new QIvsTrafficEventConfigWidget(parent);
        m_ruleConfigDialog->SetConfigType(int(type));
        traffic->SetRuleConfigDialog(m_ruleConfigDialog);
        traffic->SetConfigDialog(m_configDialog);
        editor = traffic;
        styleKey = QStringLiteral("IvsTrafficEventConfig");
        needsRuleDialog = true;
        needsConfigDialog = true;
        break;
    }
    case IvsCfgIntelliTrackTrafficEvent: {
        auto* intelliTrack = new QIvsIntelliTrackTrafficEventConfigWidget(parent);
        m_ruleConfigDialog->SetConfigType(int(type));
        intelliTrack->SetRuleConfigDialog(m_ruleConfigDialog);
        editor = intelliTrack;
        styleKey = QStringLiteral("IvsIntelliTrackTrafficEventConfig");
        needsRuleDialog = true;
        break;
    }
    case IvsCfgMasterSlave:
        editor = new QIvsMasterSlaveConfigWidget(parent);
        m_ruleConfigDialog->SetConfigType(int(type));
        styleKey = QStringLiteral("IvsMasterSlaveConfig");
        needsRuleDialog = true;
        break;
    case IvsCfgIntelliTrackSD: {
        auto* intelliTrack = new QIvsIntelliTrackSDConfigWidget(parent);
        m_ruleConfigDialog->SetConfigType(int(type));
        intelliTrack->SetRuleConfigDialog(m_ruleConfigDialog);
        editor = intelliTrack;
        styleKey = QStringLiteral("IvsIntelliTrackSDConfig");
        needsRuleDialog = true;
        break;
    }
    case IvsCfgMasterSlaveTrafficEvent: {
        auto* masterSlaveTraffic = new QIvsMasterSlaveTrafficEventConfigWidget(parent);
        m_ruleConfigDialog->SetConfigType(int(type));
        masterSlaveTraffic->SetRuleConfigDialog(m_ruleConfigDialog);
        editor = masterSlaveTraffic;
        styleKey = QStringLiteral("IvsMasterSlaveTrafficEventConfig");
        needsRuleDialog = true;
        break;
    }
    // Camera and speed-dome types were handled before this call and IvsCfgAuto has been replaced
    // by the task, so what arrives here is a number outside the enum, such as 3.
    default:
        // No editor for this scenario: the page stays empty.
        code = 2;
        return nullptr;
    }

    editor->InitView(m_uiDir, m_styles.value(styleKey));
    // Type 10 passes only if its own form and both shared dialogs are complete, while type 2
    // depends on its own form alone. The check follows InitView because it looks at what InitView
    // sets up.
    const bool complete = editor->CheckUI() && (!needsRuleDialog || m_ruleConfigDialog->IsFormLoaded())
        && (!needsConfigDialog || m_configDialog->IsFormLoaded());
    if (!complete) {
        code = 1;
        // The caller gets only null, so the unfinished editor has to be deleted here; the shared
        // dialogs stay for the next one.
        delete editor;
        return nullptr;
    }
    // The editors below get their dialogs only after the completeness check. Each cast relies on
    // the switch having created that class for the same type.
    if (type == IvsCfgPeopleCounter)
        static_cast<QIvsPeopleCounterConfigWidget*>(editor)->SetConfigDialog(m_configDialog);
    if (type == IvsCfgPlate) {
        auto* plate = static_cast<QIvsPlateConfigWidget*>(editor);
        plate->SetConfigDialog(m_configDialog);
        // The editor gets the record itself, not its value. The destructor deletes the editor
        // before the record, and the value is 0 when the device did not report a mode.
        plate->SetAnalyseModeFlag(m_analyseMode);
    }
    if (type == IvsCfgMultiSceneTrafficEvent)
        static_cast<QIvsMultiSceneTrafficEventConfigWidget*>(editor)->SetRuleConfigDialog(m_ruleConfigDialog);
    // Without SetWebDeviceInfo the handle is 0 and the list is empty.
    if (type == IvsCfgIntelliTrackTrafficEvent)
        static_cast<QIvsIntelliTrackTrafficEventConfigWidget*>(editor)->SetWebDeviceInfo(m_platformHandle,
                                                                                       m_platformDevices);
    if (type == IvsCfgMasterSlave)
        static_cast<QIvsMasterSlaveConfigWidget*>(editor)->SetRuleConfigDialog(m_ruleConfigDialog);
    return editor;
}
