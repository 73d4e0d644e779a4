#include "View/MainForm/alarmquickoperator.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "View/MainForm/alarmtoolbar.h"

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
    // The alarm centre that owns the sound switch is not part of this build yet: the switch shows the
    // sound as on and cannot be changed until it is.
    m_soundButton->setEnabled(false);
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
}

void AlarmQuickOperator::OnAlarmSoundDisabled(bool disabled)
{
    m_soundButton->setChecked(disabled);
    style()->unpolish(m_soundButton);
    style()->polish(m_soundButton);
    m_soundButton->update();
}
