#pragma once

#include <set>
#include <vector>

#include <QCursor>
#include <QWidget>

#include "LocalNvr/RecordPlan/recplansection.h"

namespace OrbSdk {
class DevConfig_TimeRecordPlan;
class DevConfigEx_RecordDelay;
}
class QRecPlanControl;
class QTimeSectionConfig;
class PixmapButtonEx;
class QCheckBox;

// The recording settings of one channel beside its week plan.
struct ChannelRecordSetting
{
    qint32 nRecordSpan = 4;
    qint32 nCarried = 0;  // taken from the plan record and given back unchanged
    qint32 nStreamType = 0;
    qint32 nDelay = 10;
};

// The "Record Plan" tab of the local NVR control page: for each bound channel a week of time sections of
// five record kinds, drawn and erased on seven day bars or edited per day in the time section dialog,
// with the stream type, record span and record delay. It keeps all 32 channels in memory; the control
// page fills them from the NVR's records and takes them back when the operator saves.
class QRecPlanConfig : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kChannels = 32;

    explicit QRecPlanConfig(QWidget* parent = nullptr);
    ~QRecPlanConfig() override;

    // Loading, in this order, by the control page.
    void ClearChannels();
    void AddChannel(int nChannel, const QString& name);
    void SetNvrVersion(int nVersion);
    void SetChannelPlan(int nChannel, const OrbSdk::DevConfig_TimeRecordPlan* record);
    void SetRecordDelay(const OrbSdk::DevConfigEx_RecordDelay* record);
    void SelectFirstChannel();
    // Saving, by the control page.
    void GetChannelPlan(int nChannel, OrbSdk::DevConfig_TimeRecordPlan* record) const;
    void GetRecordDelay(const std::set<int>& channels, OrbSdk::DevConfigEx_RecordDelay* record) const;

    int ChannelCount() const;
    int ShownChannel() const { return m_nShownChannel; }
    int CurrentKind() const { return m_nCurrentKind; }
    bool IsDrawMode() const { return m_bDrawMode; }
    // A channel's week and settings as the page holds them (channel clamped to 0..31).
    const RecPlanWeek& Week(int nChannel) const;
    const ChannelRecordSetting& Setting(int nChannel) const;

signals:
    void sgnOnSave();

public slots:
    void OnChannelChanged(int nIndex);
    void OnStreamTypeChanged(int nIndex);
    void OnRecordSpanChanged(int nValue);
    void OnRecordDelayChanged(int nValue);
    void OnCopyToImp(std::vector<int>& vecBindChannel);
    void OnCopytoClicked();
    void OnCheckType(bool bCheck);
    void OnCheckDay();
    void OnConfig();
    void OnReset();
    void OnSave();
    void OnDeleteChannel(int nChannel);
    void OnConfigOK();
    void OnLBtnDown(int nDay, int nType, int nSecond);
    void OnLBtnUp(int nDay, int nType, int nSecond);
    void OnMouseMove(int nDay, int nType, int nSecond, bool bLBtnDown);
    void OnMouseLeave(int nDay);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Form;

    void SetupUi();
    void ApplySkin();
    void Connect(bool bConnect);
    int ChannelOfItem(int nIndex) const;
    int CurrentItemChannel() const;
    void ShowDayPlan(int nDay);
    void ShowAllDays();
    void UpdateEditMode(int nDay, int nSecond);
    void ApplyRange(int nDay, int nBegin, int nEnd);

    Form* m_ui = nullptr;
    RecPlanWeek m_plans[kChannels] = {};
    ChannelRecordSetting m_settings[kChannels];
    int m_nShownChannel = -1;
    int m_nCurrentKind = 0;
    bool m_bDrawMode = true;
    int m_nPressSecond = 0;
    int m_nVersion = 0x30000;
    QTimeSectionConfig* m_pTimeSectionDlg = nullptr;
    QCursor m_drawCursor;
    QCursor m_eraseCursor;
};
