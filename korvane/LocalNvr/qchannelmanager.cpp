#include "LocalNvr/qchannelmanager.h"

#include <QLabel>
#include <QVBoxLayout>

#include "orbsdk/orbsdknvrconfig.h"

QChannelManager::QChannelManager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QChannelManager"));
    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("plblBindSummary"));
    layout->addWidget(m_summary);
    layout->addStretch();
}

void QChannelManager::SetRemoteSetting(int /*version*/, int64_t deviceId, OrbSdk::DevConfigEx_RemoteSetting* record,
                                       bool show)
{
    m_deviceId = deviceId;
    m_record = record;
    if (!record) {
        hide();
        return;
    }
    LoadBindings();
    RefreshAll();
    if (show && isHidden())
        this->show();
}

void QChannelManager::LoadBindings()
{
    m_bindings.clear();
    if (!m_record)
        return;
    const int count = int(qMin<uint32_t>(m_record->nCount, kBindLimit));
    for (int i = 0; i < count; ++i) {
        const OrbSdk::RemoteChannelInfo_t& entry = m_record->stuChannels[i];
        if (entry.byEnable)
            m_bindings.insert(i, QString::fromStdString(entry.strName.str()));
    }
}

void QChannelManager::RefreshAll()
{
    m_summary->setText(tr("Bound channels: %1").arg(m_bindings.size()));
    emit OnSignalBindChannelChange(m_bindings.size());
}

void QChannelManager::GetBoundChannels(QList<int>& channels, QStringList& names)
{
    LoadBindings();
    channels = m_bindings.keys();
    names = m_bindings.values();
}

bool QChannelManager::IsChannelBound(int channel) const
{
    return m_bindings.contains(channel);
}
