#pragma once

#include <QFutureWatcher>
#include <QMap>
#include <QMovie>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "Device/civsdevicesdk.h"
#include "ruvenawidget_types.h"

class QConfigDialog;
class QIIvsBaseConfigWidget;
class QIvsMessageBox;
class QLabel;
class QRuleConfigDialog;
class QStackedWidget;

// The widget a host creates to edit the analysis rules of one channel of one device. It reads on a pool
// thread what kind of analyser the device is and how many analysis channels it has, then shows the
// scenario's editor (or, for camera and speed-dome types, the device's own rule dialog) on its
// configuration page, and passes every result on as ReturnIvsSettingResult.
//
// Calling order: constructor; SetViewStyle; SetChannelNum and SetAlarmOutPortNum; SetWebDeviceInfo when a
// platform is used; one show call; to leave, CloseIvsPlayRegion, CloseIvsVideo and the destructor. A new show
// call and the destructor wait for a device-information task still running.
class Q_DECL_EXPORT RuvenaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RuvenaWidget(QWidget* parent = nullptr);
    ~RuvenaWidget() override;

    void SetViewStyle(QString uiDir, QString styleFile);
    void SetChannelNum(int count);
    void SetAlarmOutPortNum(int count);
    void SetWebDeviceInfo(long platformHandle, QStringList devices);

    // Device mode: the editor of the type for the channel (0-based) of the logged-in device.
    void ShowIvsSettingWidget(long login, IvsConfigType type, int channel, long long* players, int count);
    // Web mode: types 15 and 20 only, a channel of a web service.
    void ShowIvsSettingWidget(long long handle, IvsConfigType type, const QString& channel, const QStringList& info);
    // Platform mode: types 15 and 20 only, a platform channel.
    void ShowIvsSettingWidget_TREL(long long handle, IvsConfigType type, const QString& channel);

    void CloseIvsPlayRegion();
    void CloseIvsVideo();

    // What is shown (tests and hosts that look).
    QIIvsBaseConfigWidget* CurrentEditor() const { return m_editor; }
    QWidget* CurrentDeviceDialog() const { return m_deviceDialog; }
    IvsConfigType CurrentConfigType() const { return m_configType; }
    QString StyleText(const QString& key) const { return m_styles.value(key); }
    QRuleConfigDialog* RuleConfigDialog() const { return m_ruleConfigDialog; }
    QConfigDialog* ConfigDialog() const { return m_configDialog; }

signals:
    void ReturnIvsSettingResult(IvsSettingResult result);
    // A device-mode show call ended its loading: the configuration page holds what it shows (loaded), or
    // the loading page says why not (reason).
    void DeviceInfoLoaded(bool loaded, const QString& reason);

private slots:
    void ShowIvsConfigWidget();
    void showIvsSettingResult(int result);

private:
    bool CheckUI();
    // What every show call does first: the running task ends, the previous dialog and editor go and the
    // library's messages go to this widget's box. False, after the message, when the form is incomplete.
    bool StartOver();
    bool LoadUI(const QString& uiDir);
    // Why the device information could not be read; set by the task, read after it ended.
    enum class LoadFailure
    {
        None,
        TypeUnread,
        UnknownModel,
        NoAnalysisChannels,
    };
    QString LoadFailureText() const;
    bool LoadIvsDeviceInfo(bool loadType);
    bool LoadIvsDeviceConfigType();
    bool LoadIvsDeviceCapabilitySet();
    QIIvsBaseConfigWidget* CreateIvsConfigWidget(QWidget* parent, IvsConfigType type, int& code);

    QString ReadStyle(const class QStyleSheetReader& reader, const QString& key) const;
    void DeleteShown();
    void WaitForDeviceInfo();
    // Puts the device's own rule dialog (camera types: 15, 20; speed dome: 19) on the configuration page
    // with the styles and counts; the caller gives it the channel and shows it.
    class QIvsDeviceRuleConfigBase* CreateDeviceDialog(IvsConfigType type);
    bool ShowRemoteCameraDialog(IvsConfigType type, long long handle);

    QWidget* m_form = nullptr;
    QStackedWidget* m_ivsStackedWidget = nullptr;
    QWidget* m_ivsLoadPage = nullptr;
    QLabel* m_labLoadMovie = nullptr;
    QLabel* m_labLoadHint = nullptr;
    QWidget* m_ivsConfigPage = nullptr;

    // Shared by every editor this widget creates.
    QRuleConfigDialog* m_ruleConfigDialog = nullptr;
    QConfigDialog* m_configDialog = nullptr;
    QIvsMessageBox* m_messageBox = nullptr;
    QMovie m_loadMovie;

    int32_t m_login = 0;
    int32_t m_channel = 0;
    long long* m_players = nullptr;
    int32_t m_playerCount = 0;
    int32_t m_platformHandle = 0;
    QStringList m_platformDevices;
    IvsConfigType m_configType = IvsCfgAuto;
    QString m_uiDir;
    QString m_styleFile;
    QMap<QString, QString> m_styles;

    QIIvsBaseConfigWidget* m_editor = nullptr;
    QWidget* m_deviceDialog = nullptr;

    CIvsDeviceSdk* m_deviceSdk = nullptr;
    int32_t* m_analyseChannels = nullptr;
    int32_t* m_analyseMode = nullptr;
    QFutureWatcher<bool> m_deviceInfoWatcher;
    LoadFailure m_loadFailure = LoadFailure::None;
    QByteArray m_loadedModel;
    // Whether the last show call waits for the task's result: a task's end may still be on its way when
    // a web or platform call has already shown its dialog.
    bool m_awaitingDeviceInfo = false;

    int32_t m_channelCount = 0;
    int32_t m_alarmOutCount = 0;
};
