#include "View/MainForm/alarmquickoperator.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "View/MainForm/alarmtoolbar.h"

namespace {

// Read afresh at each use: the hub, and with it the switch, goes away at shutdown before the title bar.
AlarmEventStatusManager* SoundSwitch()
{
    const QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    return hub ? hub->GetStatusManager() : nullptr;
}

} // namespace

AlarmQuickOperator::AlarmQuickOperator(QWidget* parent) : QWidget(parent)
{
    QFile css(QStringLiteral("./Skin/theme1/homepage/AlarmQuickOperator.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    m_soundButton = new QPushButton(this);
    m_soundButton->setObjectName(QStringLiteral("btnAlarmSound"));
    m_soundButton->setCheckable(true);
    m_soundButton->setFocusPolicy(Qt::NoFocus);
    m_soundButton->setFixedSize(24, 22);
    m_soundButton->setToolTip(tr("Alarm Sound"));
    // Checked means muted. The alarm display and the hot key set the same switch; the button follows them.
    if (AlarmEventStatusManager* status = SoundSwitch()) {
        m_soundButton->setChecked(status->IsSoundDisabled());
        connect(status, &AlarmEventStatusManager::SignalSoundDisabled, this, &AlarmQuickOperator::OnAlarmSoundDisabled);
    } else {
        // Without the alarm centre there is no sound to mute.
        m_soundButton->setEnabled(false);
    }
    connect(m_soundButton, &QAbstractButton::clicked, this, &AlarmQuickOperator::OnBtnAlarmSound);

    m_counter = new AlarmToolbar(this);
    m_counter->setFixedSize(38, 22);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_soundButton);
    layout->addWidget(m_counter);
}

void AlarmQuickOperator::OnBtnAlarmSound()
{
    if (AlarmEventStatusManager* status = SoundSwitch())
        status->SetSoundStatus(m_soundButton->isChecked());
}

void AlarmQuickOperator::OnAlarmSoundDisabled(bool disabled)
{
    m_soundButton->setChecked(disabled);
    style()->unpolish(m_soundButton);
    style()->polish(m_soundButton);
    m_soundButton->update();
}
