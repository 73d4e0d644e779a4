#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include "Device/civsdevicesdk.h"
#include "Entry/ruvenawidget_types.h"
#include "Sources/ivschannelsourcesteps.h"
#include "Sources/qivschanneltree.h"
#include "Sources/qremotedeviceeditwidget.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBox;
class QTreeWidget;
class QTreeWidgetItem;
struct IvsChannelSource;

// The analysis source chooser's page for an analyser that analyses real-time streams: its remote devices
// ("RemoteDevice") and the source of every analysis channel ("VideoAnalyseSource"). The operator adds, edits
// and deletes remote devices, gives their channels (or, in platform mode, the platform's channels as RTSP
// streams) to analysis channels, enables channels, chooses the stream type, and writes both back.
//
// Use: SetWebLoginInfo (null: device mode), SetViewStyle, SetDeviceInfo, LoadChannelsConfig.
class QIvsChannelsWebRealWidget : public QWidget, private IvsChannelSourceSteps
{
    Q_OBJECT

public:
    // One item of the platform tree: a group, a device or a channel of the platform.
    struct PlatformNode
    {
        int kind = 0;   // 0 group, 1 device, 2 channel
        QByteArray code;
        const ORBSDK_GroupInfo* group = nullptr;
        const ORBSDK_DeviceInfo* device = nullptr;
        int index = -1;
        const ORBSDK_ChannelInfo* channel = nullptr;
    };

    explicit QIvsChannelsWebRealWidget(QWidget* parent = nullptr);
    ~QIvsChannelsWebRealWidget() override;

    void SetWebLoginInfo(const tagLoginInfo* info);
    void SetViewStyle(const QString& uiDir, const QString& styleFile);
    bool CheckUI() const;
    void SetDeviceInfo(long loginHandle, const QString& displayName);
    void LoadChannelsConfig();

    // The address of a platform stream, and its stream type changed in place.
    QString MakeRtspUrl(const char* channelId, int streamType) const;
    static bool ReplaceSubstream(QString& address, int streamType);

signals:
    void IvsChlConfigResult(IvsSettingResult ivsResult);

public slots:
    void on_m_trAnalysisChannels_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_ckIVSEnable_clicked();
    void on_m_btnSetChlDev_clicked();
    void on_m_btnRemoveChlDev_clicked();
    void on_m_cmbStreamType_currentIndexChanged(int currentIndex);
    void on_m_btnAddLclRemoteDevice_clicked();
    void on_m_btnDelLclRemoteDevice_clicked();
    void on_m_trLclRemoteDevices_itemDoubleClicked(QTreeWidgetItem* item, int column);
    void on_m_btnRestoreDefault_clicked();
    void on_m_btnApply_clicked();
    void on_m_btnSave_clicked();
    void on_m_btnClose_clicked();
    void on_m_trWebRemoteDevices_itemDoubleClicked(QTreeWidgetItem* item, int column);

private:
    // IvsChannelSourceSteps
    QList<void*> SelectedSources() override;
    bool Holds(const IvsChannelSource& channel, void* source) const override;
    void Release(IvsChannelSource& channel, QTreeWidgetItem* item) override;
    void Assign(void* source, IvsChannelSource& channel, QTreeWidgetItem* item) override;
    void ShowDetails(QTreeWidgetItem* current) override;
    QString LinkDescription(const IvsChannelSource& channel) const override;
    void DecorateItem(QTreeWidgetItem* item, const IvsChannelSource& channel) override;

    bool LoadUI(const QString& uiDir);
    void LoadIcons(const QString& uiDir);
    void GiveEditorBack();
    void ClearConfig();
    bool LoadConfig();
    void InitDeviceTrees();
    void AddLocalDeviceItem(IvsRemoteDevice* device, int channelLimit);
    void PrepareSources();
    bool SaveConfig();
    bool RunEditor(const IvsRemoteDevice* device, IvsRemoteDevice* out);
    bool IsLocal(const void* link) const;
    bool IsPlatform(const void* link) const;
    void RefreshItem(IvsChannelSource& channel, QTreeWidgetItem* item);
    QTreeWidgetItem* ChannelItemOf(const IvsChannelSource* channel) const;
    static IvsRemoteDevice* DeviceOfItem(const QTreeWidgetItem* item);
    static IvsRemoteDevice* FindRemoteDevice(const char* name, const QList<IvsRemoteDevice*>& list);
    static IvsRemoteDevice* NewRemoteDevice(bool withVideoInput);
    static void FreeRemoteDevice(IvsRemoteDevice* device);
    static IvsVideoInput* VideoInputOf(IvsRemoteDevice& device);

    // Platform sources (qivschannelswebrealwidget_platform.cpp).
    void ExpandPlatformNode(QTreeWidgetItem* item, const PlatformNode* node);
    QList<QTreeWidgetItem*> LoadPlatformNodes(const QByteArray& code, int kind, int channelCount);
    QList<QTreeWidgetItem*> SelectedPlatformSources() const;
    void GetGroupChannels(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& out) const;
    bool HoldsPlatform(const IvsChannelSource& channel, QTreeWidgetItem* source) const;
    void AssignWebSource(QTreeWidgetItem* source, IvsChannelSource& channel, QTreeWidgetItem* item);
    void ReleaseWebSource(IvsChannelSource& channel, QTreeWidgetItem* item);
    bool IsDeviceUnshared(const IvsRemoteDevice* device) const;
    IvsRemoteDevice* MakeRemoteDevice(const ORBSDK_DeviceInfo& device) const;
    void MakeVideoInput(const IvsRemoteDevice& device, const char* channelId, int streamType, IvsVideoInput* out) const;
    void AdaptPlatformStream(IvsChannelSource& channel);
    void FreePlatformData();
    static const PlatformNode* NodeOf(const QTreeWidgetItem* item);

    QWidget* m_form = nullptr;
    QToolBox* m_tbRemoteDevice = nullptr;
    QWidget* m_pgWebRemoteDevice = nullptr;
    QTreeWidget* m_trWebRemoteDevices = nullptr;
    QWidget* m_pgLclRemoteDevice = nullptr;
    QPushButton* m_btnAddLclRemoteDevice = nullptr;
    QTreeWidget* m_trLclRemoteDevices = nullptr;
    QTreeWidget* m_trAnalysisChannels = nullptr;
    QCheckBox* m_ckIVSEnable = nullptr;
    QLabel* m_labDeviceSource = nullptr;
    QLineEdit* m_edtDeviceName = nullptr;
    QLineEdit* m_edtDeviceIP = nullptr;
    QLineEdit* m_edtDevicePort = nullptr;
    QComboBox* m_cmbStreamType = nullptr;

    QRemoteDeviceEditWidget m_deviceEditor;
    QIcon m_groupIcon;
    QIcon m_deviceIcon;
    QIcon m_channelIcon;
    QIcon m_webChannelIcon;
    QIcon m_localChannelIcon;
    long m_loginHandle = 0;
    QString m_displayName;
    tagLoginInfo m_loginInfo;
    bool m_platformMode = false;
    CIvsDeviceSdk m_deviceSdk;
    bool m_detailsGuard = true;
    int m_channelCount = 0;
    // The analyser's remote devices were read: only then may the page write them back.
    bool m_configLoaded = false;
    QList<IvsRemoteDevice*> m_platformDevices;
    QList<IvsRemoteDevice*> m_localDevices;
    QList<IvsChannelSource*> m_channels;
    QList<ORBSDK_DGroupInfo*> m_platformGroups;
    QList<ORBSDK_ChannelList*> m_platformChannelLists;
    QList<PlatformNode*> m_platformNodes;
    QIvsChannelTree m_channelTree;
};
