#pragma once

#include <atomic>

#include <QFutureWatcher>
#include <QList>
#include <QProgressDialog>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "Device/civsdevicesdk.h"
#include "Entry/ruvenawidget_types.h"

class QComboBox;
class QIvsVideoOperator;
class QLabel;
class QPushButton;

// The base of every scenario editor: the channel list, the load of a channel's capability sets and
// configurations on a pool thread with a progress dialog, the video operators' life, and Apply, Save and
// Back. A subclass loads its form in LoadUI (binding the four base widgets too) and overrides the steps.
//
// The load task writes the progress fields and the ready flag while the GUI thread reads them every 10 ms:
// they are atomics. The owner calls ClosePlayRegion before deleting an editor whose load may still run.
class QIIvsBaseConfigWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxPlayers = 256;

    explicit QIIvsBaseConfigWidget(QWidget* parent = nullptr);
    ~QIIvsBaseConfigWidget() override;

    virtual void InitView(QString uiDir, const QString& styleSheet);
    virtual void ClosePlayRegion();
    virtual bool CheckUI() = 0;

    void SetDeviceInfo(long login, int channel, long long* players, int count);
    void SetDeviceCaps(int* record);
    void ReloadChannel();
    void StartLoad();
    void SetCurrentInfoState(int item, bool loading, int step);
    void SetReady(bool ready);
    void CloseVideo();
    void ConnectVideoOperators();
    static QString GetInfoItemName(int item, bool loading);

    // What the editor holds (tests, subclasses).
    int64_t LoginHandle() const { return m_login; }
    int CurrentChannel() const { return m_channel; }
    long long PlayerHandle(int channel) const
    {
        return channel >= 0 && channel < kMaxPlayers ? m_players[channel] : 0;
    }
    int AnalyseChannelCount() const { return m_analyseChannelCount; }
    bool IsReady() const { return m_ready.load(); }
    bool IsLoading() const { return m_loadWatcher.isRunning(); }
    QProgressDialog* LoadProgressDialog() { return &m_loadDialog; }
    QProgressDialog* SaveProgressDialog() { return &m_saveDialog; }

signals:
    void IvsConfigResult(IvsSettingResult result);

public slots:
    void CheckCurrentInfoState();
    void VideoCurrentStateChanged(int window, bool hasVideo);
    void LoadComplete(int index);

protected:
    virtual void InitMembers();
    virtual bool LoadUI(QString uiDir);
    virtual void InitUI();
    virtual void InitChannelList();
    virtual bool LoadCapability();
    virtual bool LoadConfig();
    virtual void UpdateCapabilityUI();
    virtual void UpdateConfigUI();
    virtual void ClearConfigUI();
    virtual void ResetUI();
    virtual void ShowCurrentScene();
    virtual bool CheckConfig();
    virtual void GetConfigFromUI();
    virtual bool SaveConfig();
    virtual void CreateVideoOperators();
    virtual void OpenVideo();
    virtual void SetWidgetsEnabled(bool enabled);

protected slots:
    virtual void on_m_cmbChls_currentIndexChanged(int index);
    virtual void on_m_btnApply_clicked();
    virtual void on_m_btnSave_clicked();
    virtual void on_m_btnBack_clicked();

protected:

    CIvsDeviceSdk& DeviceSdk() { return m_deviceSdk; }

    // Takes the editor's form out of its layout and frees it; the four base pointers into it are cleared.
    // The subclass clears what its page shows before, and its own pointers after.
    void DropForm();
    // Loads the form file from the folder into the editor's layout and binds the four base widgets; false
    // when the file does not load.
    bool LoadForm(const QString& uiDir, const QString& fileName);

    // Bound by the subclass's LoadUI.
    QWidget* m_form = nullptr;
    QLabel* m_labChlList = nullptr;
    QComboBox* m_cmbChls = nullptr;
    QPushButton* m_btnBack = nullptr;

    QProgressDialog m_loadDialog;
    QProgressDialog m_saveDialog;
    int64_t m_login = 0;
    int32_t m_channel = 0;
    long long m_players[kMaxPlayers] = {};
    std::atomic<bool> m_ready{false};
    std::atomic<int> m_infoItem{0};
    std::atomic<bool> m_infoLoading{true};
    std::atomic<int> m_infoStep{0};
    int32_t m_analyseChannelCount = 0;
    CIvsDeviceSdk m_deviceSdk;
    QList<QIvsVideoOperator*> m_videoOperators;
    QTimer m_refreshTimer;
    QFutureWatcher<bool> m_loadWatcher;

private:
    friend bool RunIvsEditorLoad(QIIvsBaseConfigWidget* editor);
    void WriteResult(bool saved, int okCode, int failedCode);
    void EnableChannelControls();
    void StopLoadTask();
    void ClosePlayRegionOfOperators();
    bool AllOperatorsHaveVideo() const;
    void DeleteVideoOperators();
};
