/*
 * Builds the form from the host's folder, keeps the dialogs and records its editors share, and
 * turns a show call into something visible. A device-mode call copies its arguments, shows the
 * loading page, starts the device-information task on a pool thread and returns; the watcher's
 * finished signal later resumes the work on the GUI thread. Web and platform calls need no task
 * and create their dialog at once. A show call that passes its type check begins with StartOver,
 * which ends the previous task and removes what was shown. The form comes from SetViewStyle, so
 * that has to run before a show call can succeed.
 */
#include "ruvenawidget.h"

#include <cstring>

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "Dialogs/qconfigdialog.h"
#include "Dialogs/qruleconfigdialog.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Entry/ivsglobals.h"
#include "Vudeve/qivsmessagebox.h"
#include "Vudeve/qivsuiloader.h"
#include "Vudeve/qstylesheetreader.h"
#include "ivora/qivsipcconfig.h"
#include "Vudeve/ivsmessage.h"

namespace {
// The editors' style keys, in the order the style map is filled.
const char* const kEditorStyleKeys[] = {
    "IvsConfig",
    "IvsFaceConfig",
    "IvsIntelliTrackSDConfig",
    "IvsMasterSlaveConfig",
    "IvsPlateConfig",
    "IvsPlatePicConfig",
    "IvsTrafficEventConfig",
    "IvsMultiSceneTrafficEventConfig",
    "IvsMasterSlaveTrafficEventConfig",
    "IvsPeopleCounterConfig",
    "IvsIntelliTrackTrafficEventConfig",
    "IvsSmartIPCConfig",
    "IvsSDConfig",
    "DeviceRuleConfig",
};

// A null root, a wrong name and a child of another class all give null, which CheckUI then finds.
template <typename T>
T* FindChild(QWidget* root, const char* name)
{
    return root != nullptr ? root->findChild<T*>(QLatin1String(name)) : nullptr;
}
} // namespace

// The dialogs and the message box are children that Qt deletes with this widget; the device access
// object and the two int32_t records are freed in the destructor.
RuvenaWidget::RuvenaWidget(QWidget* parent)
    : QWidget(parent)
    , m_ruleConfigDialog(new QRuleConfigDialog(this))
    , m_configDialog(new QConfigDialog(this))
    , m_messageBox(new QIvsMessageBox(this))
    , m_deviceSdk(new CIvsDeviceSdk)
    , m_analyseChannels(new int32_t(0))
    , m_analyseMode(new int32_t(0))
{
    // A queued connection copies its arguments by type name, so a host can only receive the result
    // that way once the name is registered.
    qRegisterMetaType<IvsSettingResult>("IvsSettingResult");
    // Children of this widget, yet windows of their own without the system frame.
    const Qt::WindowFlags dialogFlags = Qt::Dialog | Qt::FramelessWindowHint;
    m_ruleConfigDialog->setWindowFlags(dialogFlags);
    m_configDialog->setWindowFlags(dialogFlags);
    // The watcher lives in the thread that creates this widget, so the slot runs there although
    // the task runs on a pool thread.
    connect(&m_deviceInfoWatcher, &QFutureWatcher<bool>::finished, this, &RuvenaWidget::ShowIvsConfigWidget);
}

RuvenaWidget::~RuvenaWidget()
{
    // The task writes into the records freed below.
    WaitForDeviceInfo();
    // After this no late finished() can start ShowIvsConfigWidget while the members it uses are
    // being freed.
    m_deviceInfoWatcher.disconnect(this);
    DeleteShown();
    // Another widget may have put its own box there since; only this widget's box is withdrawn.
    if (g_pIvsMessageBox == m_messageBox)
        g_pIvsMessageBox = nullptr;
    delete m_deviceSdk;
    delete m_analyseChannels;
    delete m_analyseMode;
    delete[] m_players;
}

void RuvenaWidget::WaitForDeviceInfo()
{
    // Waiting does not run the finished slot. The event loop delivers it later, which is why the
    // show calls also keep m_awaitingDeviceInfo.
    if (m_deviceInfoWatcher.isRunning())
        m_deviceInfoWatcher.waitForFinished();
}

bool RuvenaWidget::CheckUI()
{
    return m_form != nullptr && m_ivsStackedWidget != nullptr && m_ivsLoadPage != nullptr
        && m_labLoadMovie != nullptr && m_labLoadHint != nullptr && m_ivsConfigPage != nullptr;
}

bool RuvenaWidget::LoadUI(const QString& uiDir)
{
    if (m_form != nullptr) {
        // The editor and the dialog are children of the configuration page and go with the form.
        QWidget* old = m_form;
        m_form = nullptr;
        old->setParent(nullptr);
        delete old;
        // The form took both along. Left as they were, the pointers would be deleted a second time
        // by StartOver or DeleteShown.
        m_editor = nullptr;
        m_deviceDialog = nullptr;
    }
    m_ivsStackedWidget = nullptr;
    m_ivsLoadPage = nullptr;
    m_labLoadMovie = nullptr;
    m_labLoadHint = nullptr;
    m_ivsConfigPage = nullptr;

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("RuvenaWidget.ui"), this);
    if (m_form == nullptr)
        return false;
    if (layout() == nullptr) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    layout()->addWidget(m_form);
    m_ivsStackedWidget = FindChild<QStackedWidget>(m_form, "m_ivsStackedWidget");
    m_ivsLoadPage = FindChild<QWidget>(m_form, "m_ivsLoadPage");
    m_labLoadMovie = FindChild<QLabel>(m_form, "m_labLoadMovie");
    m_labLoadHint = FindChild<QLabel>(m_form, "m_labLoadHint");
    m_ivsConfigPage = FindChild<QWidget>(m_form, "m_ivsConfigPage");
    if (!CheckUI())
        return false;
    // Editors and dialogs are added through this page's layout() without a null check, so it has
    // to exist from here on.
    if (m_ivsConfigPage->layout() == nullptr) {
        auto* box = new QVBoxLayout(m_ivsConfigPage);
        box->setContentsMargins(0, 0, 0, 0);
    }
    QMetaObject::connectSlotsByName(this);
    return true;
}

// Replaces %1 in a style by the form folder: with the folder "ui", url(%1/a.png) becomes
// url(ui/a.png). The check keeps arg() away from texts without the marker, where Qt would log a
// warning.
QString RuvenaWidget::ReadStyle(const QStyleSheetReader& reader, const QString& key) const
{
    QString text = reader.GetStyle(key);
    if (text.contains(QLatin1String("%1")))
        text = text.arg(m_uiDir);
    return text;
}

void RuvenaWidget::SetViewStyle(QString uiDir, QString styleFile)
{
    // Set before the styles are read, because ReadStyle puts m_uiDir into them.
    m_uiDir = uiDir;
    m_styleFile = styleFile;
    LoadUI(uiDir);

    QStyleSheetReader reader;
    reader.Open(uiDir + QLatin1Char('/') + styleFile);
    m_ruleConfigDialog->SetViewStyle(uiDir, ReadStyle(reader, QStringLiteral("RuleConfig")));
    m_configDialog->SetViewStyle(uiDir, ReadStyle(reader, QStringLiteral("Config")));
    m_messageBox->SetViewStyle(uiDir, ReadStyle(reader, QStringLiteral("MessageBox")));
    m_loadMovie.setFileName(uiDir + QStringLiteral("/load.gif"));
    m_styles.clear();
    for (const char* key : kEditorStyleKeys)
        m_styles.insert(QLatin1String(key), ReadStyle(reader, QLatin1String(key)));
    reader.Close();
}

void RuvenaWidget::SetChannelNum(int count)
{
    m_channelCount = count;
}

// While the rule dialog has no form the call changes nothing, m_alarmOutCount included, so device
// dialogs created later get the earlier count.
void RuvenaWidget::SetAlarmOutPortNum(int count)
{
    // The count lives in the rule dialog's alarm page; before its form exists there is nowhere to put it.
    if (!m_ruleConfigDialog->IsFormLoaded())
        return;
    m_alarmOutCount = count;
    m_ruleConfigDialog->SetAlarmOutNum(count, 0);
}

void RuvenaWidget::SetWebDeviceInfo(long platformHandle, QStringList devices)
{
    m_platformHandle = int32_t(platformHandle);
    m_platformDevices = devices;
    // Both parts are needed: handle 7 with an empty device list leaves platform mode off.
    g_bPlatformMode = platformHandle != 0 && !devices.isEmpty();
}

void RuvenaWidget::DeleteShown()
{
    delete m_deviceDialog;
    m_deviceDialog = nullptr;
    delete m_editor;
    m_editor = nullptr;
}

bool RuvenaWidget::StartOver()
{
    // A task still running writes the records this call starts over with.
    WaitForDeviceInfo();
    // A finished() still on its way from the old task must find this false, or it would fill the
    // page for a call already given up.
    m_awaitingDeviceInfo = false;
    delete m_deviceDialog;
    m_deviceDialog = nullptr;
    // Set before the form check, whose failure message is meant for this box.
    g_pIvsMessageBox = m_messageBox;
    delete m_editor;
    m_editor = nullptr;
    if (!CheckUI()) {
        ShowIvsMessage(2, tr("Load Ui failed!"), nullptr);
        return false;
    }
    return true;
}

void RuvenaWidget::ShowIvsSettingWidget(long login, IvsConfigType type, int channel, long long* players, int count)
{
    if (!StartOver())
        return;

    delete[] m_players;
    m_players = nullptr;
    m_login = int32_t(login);
    m_channel = channel;
    m_playerCount = count > 0 ? count : 0;
    if (m_playerCount > 0) {
        // The parentheses zero the array, so a null players with a count of 2 gives two zero
        // handles. The copy lets the host free its own array after the call.
        m_players = new long long[size_t(m_playerCount)]();
        if (players != nullptr)
            std::memcpy(m_players, players, sizeof(long long) * size_t(m_playerCount));
    }
    m_configType = type;

    m_ivsStackedWidget->setCurrentWidget(m_ivsLoadPage);
    m_labLoadMovie->setMovie(&m_loadMovie);
    m_labLoadHint->setText(tr("Loading Device Infomation..."));
    m_loadMovie.start();
    m_awaitingDeviceInfo = true;
    // The task reads m_login and m_configType, so both are set before it starts. IvsCfgAuto passes
    // true and the task finds the type first; IvsCfgPlate passes false and keeps the type given.
    m_deviceInfoWatcher.setFuture(QtConcurrent::run(this, &RuvenaWidget::LoadIvsDeviceInfo, type == IvsCfgAuto));
}

void RuvenaWidget::ShowIvsSettingWidget(long long handle, IvsConfigType type, const QString& channel,
                                        const QStringList& info)
{
    if (type != IvsCfgSmartIPC && type != IvsCfgIPC)
        return;
    if (!ShowRemoteCameraDialog(type, handle))
        return;
    // The cast holds because only types 15 and 20 get here, and CreateDeviceDialog makes a
    // QIvsIPCConfig for both.
    auto* dialog = static_cast<QIvsIPCConfig*>(m_deviceDialog);
    dialog->setDeviceChannelInfo(static_cast<long long>(m_login), channel, info.isEmpty() ? QString() : info.first());
    dialog->showConfig();
}

void RuvenaWidget::ShowIvsSettingWidget_TREL(long long handle, IvsConfigType type, const QString& channel)
{
    if (type != IvsCfgSmartIPC && type != IvsCfgIPC)
        return;
    if (!ShowRemoteCameraDialog(type, handle))
        return;
    auto* dialog = static_cast<QIvsIPCConfig*>(m_deviceDialog);
    dialog->setDeviceChannelInfo_orbsdk(handle, channel);
    dialog->showConfig();
}

// False means that StartOver has already shown the message, so the caller just returns. After
// true, m_deviceDialog is set and waits for its channel and showConfig.
bool RuvenaWidget::ShowRemoteCameraDialog(IvsConfigType type, long long handle)
{
    if (!StartOver())
        return false;
    m_login = int32_t(handle);
    m_configType = type;
    CreateDeviceDialog(type);
    return true;
}

void RuvenaWidget::CloseIvsPlayRegion()
{
    WaitForDeviceInfo();
    // At most one of the two is set, since StartOver clears both. m_deviceDialog is only ever
    // assigned a QIvsDeviceRuleConfigBase, which makes the cast valid.
    if (m_editor != nullptr)
        m_editor->ClosePlayRegion();
    else if (m_deviceDialog != nullptr)
        static_cast<QIvsDeviceRuleConfigBase*>(m_deviceDialog)->closePlayRegion();
}

void RuvenaWidget::CloseIvsVideo()
{
    if (m_editor != nullptr)
        m_editor->CloseVideo();
    else if (m_deviceDialog != nullptr)
        static_cast<QIvsDeviceRuleConfigBase*>(m_deviceDialog)->closeVideo();
}

// The device dialogs report a plain int, which becomes the enum value of the same number: 2 is
// IvsResultSaveOk. The editors' signal already carries the enum and skips this slot.
void RuvenaWidget::showIvsSettingResult(int result)
{
    emit ReturnIvsSettingResult(IvsSettingResult(result));
}
