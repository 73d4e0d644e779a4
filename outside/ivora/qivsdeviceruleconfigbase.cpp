#include "ivora/qivsdeviceruleconfigbase.h"

#include <vector>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ivora/ivoraruletext.h"
#include "netsdk/qxnetsdk.h"

namespace {

const char kRuleConfig[] = "VideoAnalyseRule";
const int kReadWaitMs = 3000;
const int kWriteWaitMs = 7000;
const int kTextBufferSize = 524288;

} // namespace

QIvsDeviceRuleConfigBase::QIvsDeviceRuleConfigBase(QWidget* parent) : QWidget(parent)
{
    m_labChannel = new QLabel(this);
    m_labChannel->setObjectName(QStringLiteral("m_labChannel"));
    m_rules = new QListWidget(this);
    m_rules->setObjectName(QStringLiteral("m_lstRules"));
    m_btnApply = new QPushButton(tr("Apply"), this);
    m_btnApply->setObjectName(QStringLiteral("m_btnApply"));
    m_btnSave = new QPushButton(tr("Save"), this);
    m_btnSave->setObjectName(QStringLiteral("m_btnSave"));
    m_btnBack = new QPushButton(tr("Back"), this);
    m_btnBack->setObjectName(QStringLiteral("m_btnBack"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnApply);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnBack);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_labChannel);
    layout->addWidget(m_rules, 1);
    layout->addLayout(buttons);

    connect(m_btnApply, &QPushButton::clicked, this, &QIvsDeviceRuleConfigBase::on_m_btnApply_clicked);
    connect(m_btnSave, &QPushButton::clicked, this, &QIvsDeviceRuleConfigBase::on_m_btnSave_clicked);
    connect(m_btnBack, &QPushButton::clicked, this, &QIvsDeviceRuleConfigBase::on_m_btnBack_clicked);
}

QIvsDeviceRuleConfigBase::~QIvsDeviceRuleConfigBase() = default;

void QIvsDeviceRuleConfigBase::setChannelNum(int channelCount, int alarmOutCount)
{
    m_channelCount = channelCount;
    m_alarmOutCount = alarmOutCount;
}

void QIvsDeviceRuleConfigBase::setDeviceChannelInfo(long long login, int channel)
{
    m_login = login;
    m_channel = channel;
    m_remoteHandle = 0;
    m_remoteChannel.clear();
    m_remoteInfo.clear();
}

void QIvsDeviceRuleConfigBase::SetRemoteChannel(long long handle, const QString& channel, const QString& info)
{
    m_login = 0;
    m_channel = -1;
    m_remoteHandle = handle;
    m_remoteChannel = channel;
    m_remoteInfo = info;
}

QString QIvsDeviceRuleConfigBase::channelText() const
{
    return m_labChannel->text();
}

void QIvsDeviceRuleConfigBase::showConfig()
{
    m_rules->clear();
    m_ruleText.clear();
    if (m_login == 0) {
        m_labChannel->setText(tr("Channel %1").arg(m_remoteChannel));
        return;
    }
    m_labChannel->setText(tr("Channel %1").arg(m_channel + 1));
    std::vector<char> buffer(kTextBufferSize, '\0');
    int error = 0;
    if (!NetSdk_GetNewDevConfig(m_login, kRuleConfig, m_channel, buffer.data(), kTextBufferSize, &error,
                                kReadWaitMs))
        return;
    const QByteArray text(buffer.data());
    std::vector<Ivora::RuleEntry> rules;
    if (!Ivora::ReadRules(text, &rules))
        return;
    m_ruleText = QString::fromUtf8(text);
    for (const Ivora::RuleEntry& rule : rules) {
        auto* item = new QListWidgetItem(tr("%1 (%2)").arg(rule.name).arg(rule.type), m_rules);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(rule.enabled ? Qt::Checked : Qt::Unchecked);
    }
}

bool QIvsDeviceRuleConfigBase::WriteRules()
{
    if (m_login == 0 || m_ruleText.isEmpty())
        return false;
    std::vector<bool> enabled;
    for (int i = 0; i < m_rules->count(); ++i)
        enabled.push_back(m_rules->item(i)->checkState() == Qt::Checked);
    QByteArray text;
    if (!Ivora::WithEnableFlags(m_ruleText.toUtf8(), enabled, &text))
        return false;
    int error = 0;
    int restart = 0;
    if (!NetSdk_SetNewDevConfig(m_login, kRuleConfig, m_channel, text.constData(), text.size() + 1, &error, &restart,
                                kWriteWaitMs))
        return false;
    m_ruleText = QString::fromUtf8(text);
    return true;
}

void QIvsDeviceRuleConfigBase::on_m_btnApply_clicked()
{
    emit IvsConfigResult(WriteRules() ? 0 : 1);
}

void QIvsDeviceRuleConfigBase::on_m_btnSave_clicked()
{
    emit IvsConfigResult(WriteRules() ? 2 : 3);
}

void QIvsDeviceRuleConfigBase::on_m_btnBack_clicked()
{
    emit IvsConfigResult(4);
}
