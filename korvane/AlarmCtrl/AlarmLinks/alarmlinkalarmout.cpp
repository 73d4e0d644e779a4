#include "AlarmCtrl/AlarmLinks/alarmlinkalarmout.h"

#include <QHBoxLayout>
#include <QTableWidget>
#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "qtalclientapp.h"

namespace {

constexpr int kCloseTickMs = 20;
constexpr int kNameCheckMs = 500;
constexpr int kAlarmHostType = 15;
constexpr int kAlarmOutputKind = 4;
constexpr int kStateOpen = 1;
constexpr int kStateClosed = 2;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// The alarm-output channel an identifier names; false for a malformed identifier, an unknown channel or
// a channel of another kind.
bool FindOutput(const QString& outputId, MeridLogic::ChannelRecord* channel)
{
    MeridLogic::IDeviceManager* devices = Devices();
    const QStringList fields = outputId.split(QLatin1Char('$'));
    if (!devices || fields.size() != 4)
        return false;
    bool ok = false;
    const qint64 key = fields.first().toLongLong(&ok);
    if (!ok || devices->GetChannel(key, *channel) != 0)
        return false;
    return channel->m_kind == kAlarmOutputKind;
}

LXGUI::LXSwitchButton* RowSwitch(QTableWidget* table, int row)
{
    QWidget* cell = table->cellWidget(row, 1);
    return cell ? cell->findChild<LXGUI::LXSwitchButton*>() : nullptr;
}

} // namespace

AlarmLinkAlarmOut::AlarmLinkAlarmOut(QTableWidget* parent)
    : QObject(parent)
    , m_table(parent)
    , m_closeTimer(new QTimer(this))
    , m_incoming(this, [this](const std::vector<AlarmEventKey_t>& batch) {
        for (const AlarmEventKey_t& key : batch)
            OnDealWithEventOccur(key.strEventSource, key.AlarmType);
    })
{
    qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
    m_closeTimer->setInterval(kCloseTickMs);
    connect(m_closeTimer, &QTimer::timeout, this, &AlarmLinkAlarmOut::OnCloseAlarmOutTimer);
    m_closeTimer->start();
    auto* nameTimer = new QTimer(this);
    nameTimer->setInterval(kNameCheckMs);
    connect(nameTimer, &QTimer::timeout, this, &AlarmLinkAlarmOut::OnCheckNameTimer);
    nameTimer->start();
}

AlarmLinkAlarmOut::~AlarmLinkAlarmOut()
{
    if (m_hub) {
        m_hub->RemoveListener(this);
        if (AlarmEventStatusManager* status = m_hub->GetStatusManager())
            disconnect(status, &AlarmEventStatusManager::SignalVideoStatusChanged, this,
                       &AlarmLinkAlarmOut::OnStopRefresh);
    }
    m_hub.reset();
    m_schemes.reset();
    m_stopRefresh = true;
}

int AlarmLinkAlarmOut::Init(const QSharedPointer<AlarmEventManager>& hub,
                            const QSharedPointer<IAlarmSchemeManager>& schemes)
{
    if (!hub || !schemes)
        return -1;
    m_hub = hub;
    m_schemes = schemes;
    hub->AddListener(this);
    if (AlarmEventStatusManager* status = hub->GetStatusManager()) {
        m_stopRefresh = status->GetStatus();
        connect(status, &AlarmEventStatusManager::SignalVideoStatusChanged, this, &AlarmLinkAlarmOut::OnStopRefresh,
                Qt::UniqueConnection);
    }
    return 0;
}

int AlarmLinkAlarmOut::OnEventOccur(const AlarmEvent_t& event)
{
    // The hub calls from inside its dispatch; the work waits for the next pass of the event loop.
    m_incoming.Append(event.key);
    return 0;
}

int AlarmLinkAlarmOut::OnEventDisappear(const AlarmEvent_t&)
{
    // The end of an alarm leaves its outputs open for their time.
    return 0;
}

bool AlarmLinkAlarmOut::SendSwitch(qint64 deviceId, int number, bool open)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (!devices)
        return false;
    if (devices->GetDeviceType(deviceId) != kAlarmHostType) {
        devices->ControlAlarmOut(deviceId, number, open);
        return true;
    }
    // An alarm host switches an output through its output record.
    MeridLogic::AlarmOutState_t state;
    state.m_number = number;
    if (devices->GetAlarmOutState(deviceId, state) < 0)
        return false;
    state.m_state = open ? kStateOpen : kStateClosed;
    devices->SetAlarmOutState(deviceId, state);
    return true;
}

int AlarmLinkAlarmOut::OpenAlarmOut(const QString& outputId, int seconds)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (seconds <= 0 || !devices)
        return -1;
    const QStringList fields = outputId.split(QLatin1Char('$'));
    if (fields.size() != 4)
        return -1;
    bool ok = false;
    const qint64 key = fields.first().toLongLong(&ok);
    MeridLogic::ChannelRecord channel;
    if (!ok || devices->GetChannel(key, channel) != 0)
        return -1;
    if (!devices->IsDeviceOnline(channel.m_deviceId))
        return -2;
    if (channel.m_kind != kAlarmOutputKind)
        return -1;
    const int ms = seconds * 1000;
    auto open = m_openOutputs.find(outputId);
    if (open != m_openOutputs.end() && open.value() > 0) {
        // Already open: a repeat alarm only keeps it open longer.
        open.value() = qMax(open.value(), ms);
        return 0;
    }
    if (!SendSwitch(channel.m_deviceId, channel.m_number, true))
        return -1;
    m_openOutputs.insert(outputId, ms);
    return 0;
}

int AlarmLinkAlarmOut::CloseAlarmOut(const QString& outputId)
{
    MeridLogic::ChannelRecord channel;
    if (!FindOutput(outputId, &channel))
        return -1;
    auto open = m_openOutputs.find(outputId);
    if (open == m_openOutputs.end())
        return 0;
    // The entry stays until the next countdown tick drops it.
    open.value() = 0;
    return SendSwitch(channel.m_deviceId, channel.m_number, false) ? 0 : -1;
}

QString AlarmLinkAlarmOut::GetAlarmOutName(const QString& outputId, bool* available)
{
    if (available)
        *available = false;
    MeridLogic::ChannelRecord channel;
    if (!FindOutput(outputId, &channel))
        return tr("Unknown Device");
    MeridLogic::IDeviceManager* devices = Devices();
    if (!devices->IsDeviceOnline(channel.m_deviceId))
        return tr("Device Offline");
    MeridLogic::TabDevice_t device;
    if (devices->GetDeviceInfo(channel.m_deviceId, device) != 0)
        return tr("Unknown Device");
    if (available)
        *available = true;
    return QString::fromStdString(device.m_name) + QStringLiteral(": ") + QString::fromStdString(channel.m_name);
}

void AlarmLinkAlarmOut::SetSwitchEnabled(const QString& outputId, bool enabled)
{
    if (!m_table)
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        LXGUI::LXSwitchButton* button = RowSwitch(m_table, row);
        if (!button || button->property("strId").toString() != outputId)
            continue;
        button->setEnabled(enabled);
        if (!enabled)
            button->setToggle(false);
        return;
    }
}

void AlarmLinkAlarmOut::RefreshTable()
{
    if (!m_table)
        return;
    m_table->clearContents();
    struct Row
    {
        QString name;
        int time = 0;
    };
    // Identifier order; a scheme listing an output twice gives one row.
    QMap<QString, Row> rows;
    for (const LinkAlarmOut_t& output : qAsConst(m_outputs))
        rows.insert(output.strLinkAlarmID, Row{GetAlarmOutName(output.strLinkAlarmID, nullptr), output.Time});
    m_table->setRowCount(rows.size());
    int row = 0;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it, ++row) {
        auto* item = new QTableWidgetItem(it.value().name);
        item->setData(Qt::UserRole, it.key());
        item->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(row, 0, item);

        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 7, 0, 0);
        layout->addStretch();
        auto* button = new LXGUI::LXSwitchButton(cell);
        button->setFixedWidth(36);
        layout->addWidget(button);
        layout->addStretch();
        button->setToggle(m_openOutputs.value(it.key(), 0) > 0);
        button->setProperty("strId", it.key());
        button->setProperty("iTime", static_cast<uint>(qMax(it.value().time, 0)));
        connect(button, &LXGUI::LXSwitchButton::toggled, this, &AlarmLinkAlarmOut::OnSwitchBtnClicked);
        m_table->setCellWidget(row, 1, cell);

        bool available = false;
        GetAlarmOutName(it.key(), &available);
        SetSwitchEnabled(it.key(), available);
    }
}

void AlarmLinkAlarmOut::OnDealWithEventOccur(QString sourceId, int alarmType)
{
    if (!m_schemes)
        return;
    // Outputs open even while the pop-up keeps its content: the table is not touched here.
    if (m_schemes->GetLinkAlarmOutList(AlarmEventKey_t(sourceId, alarmType), m_outputs) != 0)
        return;
    const QList<LinkAlarmOut_t> outputs = m_outputs;
    for (const LinkAlarmOut_t& output : outputs) {
        if (output.bAutoOpen && output.Time > 0)
            OpenAlarmOut(output.strLinkAlarmID, output.Time);
    }
}

void AlarmLinkAlarmOut::OnRefresh(QString sourceId, int alarmType)
{
    if (m_stopRefresh || !m_schemes)
        return;
    if (m_schemes->GetLinkAlarmOutList(AlarmEventKey_t(sourceId, alarmType), m_outputs) == 0)
        RefreshTable();
}

void AlarmLinkAlarmOut::OnStopRefresh(bool stopped)
{
    m_stopRefresh = stopped;
}

void AlarmLinkAlarmOut::OnSwitchBtnClicked()
{
    auto* button = qobject_cast<LXGUI::LXSwitchButton*>(sender());
    if (!button)
        return;
    const QString outputId = button->property("strId").toString();
    bool ok = false;
    const int seconds = button->property("iTime").toInt(&ok);
    if (!ok)
        return;
    if (button->isToggled()) {
        if (OpenAlarmOut(outputId, seconds) != 0)
            button->setToggle(false);
    } else {
        CloseAlarmOut(outputId);
    }
}

void AlarmLinkAlarmOut::DropOpenOutput(const QString& outputId)
{
    CloseAlarmOut(outputId);
    m_openOutputs.remove(outputId);
    if (!m_table)
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        LXGUI::LXSwitchButton* button = RowSwitch(m_table, row);
        if (button && button->property("strId").toString() == outputId)
            button->setToggle(false);
    }
}

void AlarmLinkAlarmOut::OnCloseAlarmOutTimer()
{
    // Counts ticks, not wall-clock time: a busy event loop keeps outputs open a little longer, never shorter.
    const QStringList ids = m_openOutputs.keys();
    for (const QString& id : ids) {
        int& remaining = m_openOutputs[id];
        remaining -= kCloseTickMs;
        if (remaining > 0)
            continue;
        DropOpenOutput(id);
    }
}

void AlarmLinkAlarmOut::OnCloseAll()
{
    const QStringList ids = m_openOutputs.keys();
    for (const QString& id : ids)
        DropOpenOutput(id);
}

void AlarmLinkAlarmOut::OnCheckNameTimer()
{
    if (!m_table)
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QTableWidgetItem* item = m_table->item(row, 0);
        if (!item)
            continue;
        const QString id = item->data(Qt::UserRole).toString();
        bool available = false;
        const QString name = GetAlarmOutName(id, &available);
        // An open output of a device that went away is commanded off; the countdown drops it next tick.
        if (!available)
            CloseAlarmOut(id);
        SetSwitchEnabled(id, available);
        if (item->text() != name)
            item->setText(name);
    }
}
