#include "LocalNvr/qdiskmgrex.h"

#include <QLabel>
#include <QVBoxLayout>

#include "orbsdk/orbsdknvrconfig.h"

QDiskmgrEx::QDiskmgrEx(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QDiskmgrEx"));
    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("plblDiskSummary"));
    layout->addWidget(m_summary);
    layout->addStretch();
}

void QDiskmgrEx::SetDiskInfo(int version, int64_t /*deviceId*/, int strategy, const OrbSdk::DevConfig_HardDiskState* oldState,
                             const OrbSdk::DevConfigEx_VAULTORHardDiskState* newState)
{
    m_version = version;
    m_strategy = strategy;
    m_diskCount = 0;
    if (version >= 0x30000 && newState)
        m_diskCount = int(qMin<uint32_t>(newState->nCount, OrbSdk::DevConfigEx_VaultorHardDiskFields::kMaxDisks));
    else if (version < 0x30000 && oldState)
        m_diskCount = int(qMin<uint32_t>(oldState->nCount, OrbSdk::DevConfig_HardDiskState::kMaxDisks));
    m_summary->setText(tr("Disks: %1").arg(m_diskCount));
}
