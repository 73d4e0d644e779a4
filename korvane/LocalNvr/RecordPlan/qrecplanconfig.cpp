#include "LocalNvr/RecordPlan/qrecplanconfig.h"

#include <cstring>

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

QRecPlanConfig::QRecPlanConfig(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QRecPlanConfig"));
    auto* layout = new QVBoxLayout(this);
    m_channels = new QComboBox(this);
    m_channels->setObjectName(QStringLiteral("cmbChannel"));
    m_save = new QPushButton(tr("Save"), this);
    m_save->setObjectName(QStringLiteral("pbtnSave"));
    layout->addWidget(m_channels);
    layout->addWidget(m_save);
    layout->addStretch();
    connect(m_save, &QPushButton::clicked, this, &QRecPlanConfig::sgnOnSave);
}

void QRecPlanConfig::ClearChannels()
{
    m_channels->clear();
}

void QRecPlanConfig::AddChannel(int nChannel, const QString& name)
{
    m_channels->addItem(name, nChannel);
}

int QRecPlanConfig::ChannelCount() const
{
    return m_channels->count();
}

void QRecPlanConfig::SetNvrVersion(int version)
{
    m_version = version;
}

void QRecPlanConfig::SetChannelPlan(int nChannel, const OrbSdk::DevConfig_TimeRecordPlan* record)
{
    if (!record || nChannel < 0 || nChannel >= kChannels)
        return;
    ChannelPlan& plan = m_plans[nChannel];
    std::memcpy(plan.sections, record->stuSections, sizeof(plan.sections));
    plan.span = record->nRecordSpan;
    plan.carried = record->nCarried;
    plan.stream = record->nStreamType;
}

void QRecPlanConfig::SetRecordDelay(const OrbSdk::DevConfigEx_RecordDelay* record)
{
    if (!record)
        return;
    const int count = int(qMin<uint32_t>(record->nCount, OrbSdk::DevConfigEx_RecordDelayFields::kMaxPairs));
    for (int i = 0; i < count; ++i) {
        const int channel = record->nChannels[i];
        if (channel >= 0 && channel < kChannels)
            m_plans[channel].delay = record->nDelays[i];
    }
}

void QRecPlanConfig::SelectFirstChannel()
{
    if (m_channels->count() > 0)
        m_channels->setCurrentIndex(0);
}

void QRecPlanConfig::GetChannelPlan(int nChannel, OrbSdk::DevConfig_TimeRecordPlan* record) const
{
    if (!record || nChannel < 0 || nChannel >= kChannels)
        return;
    const ChannelPlan& plan = m_plans[nChannel];
    std::memcpy(record->stuSections, plan.sections, sizeof(plan.sections));
    record->nRecordSpan = plan.span;
    record->nCarried = plan.carried;
    record->nStreamType = plan.stream;
}

void QRecPlanConfig::GetRecordDelay(const std::set<int>& channels, OrbSdk::DevConfigEx_RecordDelay* record) const
{
    if (!record)
        return;
    record->nCount = 0;
    for (int channel : channels) {
        if (channel < 0 || channel >= kChannels || record->nCount >= uint32_t(kChannels))
            continue;
        record->nChannels[record->nCount] = channel;
        record->nDelays[record->nCount] = m_plans[channel].delay;
        ++record->nCount;
    }
}
