#pragma once

#include <cstdint>
#include <vector>

#include <QList>
#include <QString>
#include <QWidget>

#include "Device/civsdevicesdk.h"
#include "Entry/ruvenawidget_types.h"
#include "Sources/ivschannelsource.h"
#include "Sources/ivschannelsourcesteps.h"
#include "Sources/qivschanneltree.h"
#include "netsdk/ivsmediafile.h"

class QCheckBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The source page of an analyser that analyses files stored on it: the stored files on one side, the
// analysis channels on the other; each channel gets one file (or none) and an enable flag, and Apply or Save
// write every channel back as a file source. Form "QChannelsFilesWidget.ui" of the form folder. A channel's
// link is the media-file record of its file.
class QIvsChannelsFilesWidget : public QWidget, private IvsChannelSourceSteps
{
    Q_OBJECT

public:
    explicit QIvsChannelsFilesWidget(QWidget* parent = nullptr);
    ~QIvsChannelsFilesWidget() override;

    // Loads the form; when it is complete, empties both trees and takes the style file's "IvsChannelConfig"
    // section.
    void SetViewStyle(const QString& uiDir, const QString& styleFile);
    bool LoadUI(const QString& uiDir);
    bool CheckUI() const;
    void SetDeviceInfo(long loginHandle, const QString& displayName);
    // Reads the channel count, the stored files and every channel's source, and fills both trees.
    void LoadChannelsConfig();

    // The name part of an analyser path (after its last "\").
    static QString FileNameOfPath(const QString& path);

signals:
    void IvsChlConfigResult(IvsSettingResult ivsResult);

public slots:
    void on_m_trAnalysisChannels_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_ckIVSEnable_clicked();
    void on_m_btnSetChlDev_clicked();
    void on_m_btnRemoveChlDev_clicked();
    void on_m_btnApply_clicked();
    void on_m_btnSave_clicked();
    void on_m_btnClose_clicked();

private:
    // IvsChannelSourceSteps: the sources are the media-file records of the selected file items.
    QList<void*> SelectedSources() override;
    bool Holds(const IvsChannelSource& channel, void* source) const override;
    void Release(IvsChannelSource& channel, QTreeWidgetItem* item) override;
    void Assign(void* source, IvsChannelSource& channel, QTreeWidgetItem* item) override;
    void ShowDetails(QTreeWidgetItem* current) override;
    QString LinkDescription(const IvsChannelSource& channel) const override;

    bool LoadConfig();
    IvsMediaFileInfo* FindMediaFile(const char* path, int mediaType);
    void InitTrees();
    static QString PathOf(const IvsMediaFileInfo& file);
    void PrepareSources();
    bool SaveConfig();
    void ApplyOrSave(IvsSettingResult ok, IvsSettingResult failed);

    QWidget* m_form = nullptr;
    QTreeWidget* m_trMediaFiles = nullptr;
    QTreeWidget* m_trAnalysisChannels = nullptr;
    QCheckBox* m_ckIVSEnable = nullptr;
    QLineEdit* m_edtFileName = nullptr;
    QLineEdit* m_edtFilePath = nullptr;

    long m_loginHandle = 0;
    QString m_displayName;
    CIvsDeviceSdk m_deviceSdk;
    int32_t m_channelCount = 0;
    // The channels' sources were read: only then is there anything of the analyser's to write back.
    bool m_configLoaded = false;
    // Filled once per load and never grown afterwards: the file items and channels point into them.
    std::vector<IvsMediaFileInfo> m_mediaFiles;
    std::vector<IvsChannelSource> m_channels;
    QIvsChannelTree m_channelTree;
    // The kind of stored file searched for and accepted (the analysis files).
    int32_t m_mediaType = kIvsMediaTypeAnalyse;
};
