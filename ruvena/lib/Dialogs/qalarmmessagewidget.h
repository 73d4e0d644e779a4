#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

#include "netsdk/ivseventhandler.h"
#include "netsdk/ivseventhandlercaps.h"

class QButtonGroup;
class QCheckBox;
class QChannelsSetWidget;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPtzLinkView;
class QSpinBox;

// The "Alarm Message" page of the rule dialog: what the device does when one rule fires (alarm outputs,
// recording, a monitor tour, snapshots, PTZ cameras, a voice file, message, mail, beep, tip, MMS) and the
// dejitter time. The groups shown follow the device's event-handler capabilities, the channel lists its
// alarm-output and video channel counts. It edits a copy of the rule's alarm-linkage record and writes it
// back only in SaveAlarmMessageConfig (the dialog's OK).
//
// Use: SetAlarmMessageCaps, SetSplitCaps, SetVoiceFiles and SetAlarmOutNum once; per rule
// SetAlarmMessageConfig, ShowAlarmMessageCaps, ShowAlarmMessageConfig; on OK SaveAlarmMessageConfig.
class QAlarmMessageWidget : public QWidget
{
    Q_OBJECT

public:
    // Ids of the five channel-set boxes and of their panels.
    enum ChannelSetId { AlarmOutSet = 0, RecordSet = 1, TourSet = 2, SnapshotSet = 3, PtzLinkSet = 4 };

    explicit QAlarmMessageWidget(QWidget* parent = nullptr);
    ~QAlarmMessageWidget() override;

    // Bind, not owned; nothing is shown until ShowAlarmMessageCaps.
    void SetAlarmMessageCaps(const AlarmMessageCaps* caps);
    // The split capability record (IvsSplitCaps): the split modes a tour can use.
    void SetSplitCaps(const void* splitCaps);
    void SetVoiceFiles(const QStringList* voiceFiles);
    // A negative alarmOutNum keeps the stored alarm-output count; channelNum is always taken.
    void SetAlarmOutNum(int alarmOutNum, int channelNum);
    int GetAlarmOutNum() const;
    int GetChannelNum() const;

    // The rule's alarm-linkage record (IvsEventHandler), copied into the working copy; null: an all-zero
    // copy that is never written back.
    void SetAlarmMessageConfig(void* record);
    void ShowAlarmMessageCaps();
    void ShowAlarmMessageConfig();
    void SaveAlarmMessageConfig();

public slots:
    void ChannelsSetCheckBoxClicked(int ckID);

private:
    // qalarmmessagewidget_form.cpp
    void BuildForm();
    QWidget* BuildAlarmOutGroup();
    QWidget* BuildRecordGroup();
    QWidget* BuildTourGroup();
    QWidget* BuildSnapshotGroup();
    QWidget* BuildPtzLinkGroup();
    QWidget* BuildVoiceGroup();
    QWidget* BuildOtherGroup();

    // qalarmmessagewidget.cpp
    bool Offered(int word) const;
    std::array<QCheckBox*, 5> OptionBoxes() const;
    void FillTourSplitModes();
    void FillVoiceFiles();
    void ShowChannelSetGroup(QWidget* background, QChannelsSetWidget* panel, bool offered, int count);
    QWidget* ChannelSetPanel(int id) const;
    void MergeTourList();
    void RebuildTourList();

    QGridLayout* gridLayout = nullptr;
    QWidget* m_widAlarmOutBG = nullptr;
    QCheckBox* m_ckAlarmOutEnable = nullptr;
    QLabel* label = nullptr;
    QSpinBox* m_spAlarmOutLatch = nullptr;
    QLabel* label_2 = nullptr;
    QCheckBox* m_ckAlarmOutChlSet = nullptr;
    QChannelsSetWidget* m_widAlarmOutChlSet = nullptr;
    QWidget* m_widRecordBG = nullptr;
    QFrame* line_1 = nullptr;
    QCheckBox* m_ckRecordEnable = nullptr;
    QLabel* label_4 = nullptr;
    QSpinBox* m_spRecordLatch = nullptr;
    QLabel* label_5 = nullptr;
    QCheckBox* m_ckRecordChlSet = nullptr;
    QChannelsSetWidget* m_widRecordChlSet = nullptr;
    QWidget* m_widTourBG = nullptr;
    QFrame* line_2 = nullptr;
    QCheckBox* m_ckTourEnable = nullptr;
    QLabel* label_10 = nullptr;
    QComboBox* m_cmbTourSplit = nullptr;
    QCheckBox* m_ckTourChlSet = nullptr;
    QChannelsSetWidget* m_widTourChlSet = nullptr;
    QWidget* m_widSnapshotBG = nullptr;
    QFrame* line_3 = nullptr;
    QCheckBox* m_ckSnapshotEnable = nullptr;
    QCheckBox* m_ckSnapshotChlSet = nullptr;
    QChannelsSetWidget* m_widSnapeshotChlSet = nullptr;
    QWidget* m_widPtzLinkBG = nullptr;
    QFrame* line_5 = nullptr;
    QCheckBox* m_ckPtzLinkEnable = nullptr;
    QCheckBox* m_ckPtzLinkChlSet = nullptr;
    QPtzLinkView* m_widPtzLinkChlSet = nullptr;
    QWidget* m_widVoiceBG = nullptr;
    QFrame* line_6 = nullptr;
    QCheckBox* m_ckVoiceEnable = nullptr;
    QLabel* label_11 = nullptr;
    QComboBox* m_cmbVoiceFile = nullptr;
    QWidget* m_widOtherBG = nullptr;
    QFrame* line_4 = nullptr;
    QCheckBox* m_ckMessageEnable = nullptr;
    QCheckBox* m_ckMailEnable = nullptr;
    QCheckBox* m_ckBeepEnable = nullptr;
    QCheckBox* m_ckTipEnable = nullptr;
    QCheckBox* m_ckMMSEnable = nullptr;
    QLabel* m_labDejitter = nullptr;
    QSpinBox* m_spDejitter = nullptr;
    QLabel* m_labDejitterSecond = nullptr;

    QButtonGroup* m_channelSetGroup = nullptr;
    int m_openChannelSet = -1;
    const AlarmMessageCaps* m_caps = nullptr;
    const void* m_splitCaps = nullptr;
    const QStringList* m_voiceFiles = nullptr;
    int m_alarmOutNum = 0;
    int m_channelNum = 0;
    IvsEventHandler* m_record = nullptr;
    std::unique_ptr<IvsEventHandler> m_copy;
};
