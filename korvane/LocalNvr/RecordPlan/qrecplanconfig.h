#pragma once

#include <set>

#include <QWidget>

#include "orbsdk/orbsdknvrconfig.h"

class QComboBox;
class QPushButton;

// The "Record Plan" tab of the local NVR control page. For now it keeps the 32 channels' plans, settings
// and delays as the control page hands them over and gives them back on saving; the plan editors come
// with the record plan page.
class QRecPlanConfig : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kChannels = 32;

    explicit QRecPlanConfig(QWidget* parent = nullptr);

    void ClearChannels();
    void AddChannel(int nChannel, const QString& name);
    void SetNvrVersion(int version);
    void SetChannelPlan(int nChannel, const OrbSdk::DevConfig_TimeRecordPlan* record);
    void SetRecordDelay(const OrbSdk::DevConfigEx_RecordDelay* record);
    void SelectFirstChannel();
    void GetChannelPlan(int nChannel, OrbSdk::DevConfig_TimeRecordPlan* record) const;
    void GetRecordDelay(const std::set<int>& channels, OrbSdk::DevConfigEx_RecordDelay* record) const;

    // The plan as the page holds it (the editors' data).
    struct ChannelPlan
    {
        OrbSdk::DevConfig_TimeSection sections[7][6];
        int span = 0;
        int carried = 0;
        int stream = 0;
        int delay = 0;
    };
    ChannelPlan& Plan(int nChannel) { return m_plans[qBound(0, nChannel, kChannels - 1)]; }
    int ChannelCount() const;

signals:
    void sgnOnSave();

private:
    QComboBox* m_channels = nullptr;
    QPushButton* m_save = nullptr;
    int m_version = 0x30000;
    ChannelPlan m_plans[kChannels] = {};
};
