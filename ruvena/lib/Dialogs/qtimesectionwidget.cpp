#include "Dialogs/qtimesectionwidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>

#include "lxgui/lxtimeedit.h"

namespace {
int SecondsOfDay(int hour, int minute, int second)
{
    return hour * 3600 + minute * 60 + second;
}

QString FormText(const char* text)
{
    return QCoreApplication::translate("TimeSectionForm", text);
}
} // namespace

QTimeSectionWidget::QTimeSectionWidget(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    QMetaObject::connectSlotsByName(this);
}

QTimeSectionWidget::~QTimeSectionWidget() = default;

void QTimeSectionWidget::SetupUi()
{
    setObjectName(QStringLiteral("TimeSectionForm"));
    resize(275, 38);
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setHorizontalSpacing(0);
    QMargins margins = m_gridLayout->contentsMargins();
    margins.setLeft(6);
    margins.setRight(6);
    m_gridLayout->setContentsMargins(margins);

    m_ckEnable = new QCheckBox(this);
    m_ckEnable->setObjectName(QStringLiteral("m_ckEnable"));
    m_ckEnable->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_gridLayout->addWidget(m_ckEnable, 1, 0, 3, 2);

    label_2 = new QLabel(FormText("Begin"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setFixedWidth(41);
    label_2->setAlignment(Qt::AlignCenter);
    m_gridLayout->addWidget(label_2, 1, 2, 3, 1);

    m_tedtBeginTime = new LXGUI::LXTimeEdit(this);
    m_tedtBeginTime->setObjectName(QStringLiteral("m_tedtBeginTime"));
    m_tedtBeginTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tedtBeginTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_gridLayout->addWidget(m_tedtBeginTime, 1, 3, 3, 1);

    label = new QLabel(FormText("End"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedWidth(41);
    label->setAlignment(Qt::AlignCenter);
    m_gridLayout->addWidget(label, 1, 4, 3, 1);

    m_tedtEndTime = new LXGUI::LXTimeEdit(this);
    m_tedtEndTime->setObjectName(QStringLiteral("m_tedtEndTime"));
    m_tedtEndTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tedtEndTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_gridLayout->addWidget(m_tedtEndTime, 1, 5, 3, 1);

    setTabOrder(m_ckEnable, m_tedtBeginTime);
    setTabOrder(m_tedtBeginTime, m_tedtEndTime);
}

void QTimeSectionWidget::SetIndex(int index)
{
    m_index = index;
}

void QTimeSectionWidget::SetTimeSection(TimeSection* section)
{
    m_section = section;
}

void QTimeSectionWidget::ShowTimeSection(TimeSection* section)
{
    const TimeSection* shown = section ? section : m_section;
    m_write = false;
    if (shown) {
        m_ckEnable->setChecked(shown->nEnable != 0);
        m_tedtBeginTime->setTime(QTime(shown->nStartHour, shown->nStartMinute, shown->nStartSecond));
        m_tedtEndTime->setTime(QTime(shown->nEndHour, shown->nEndMinute, shown->nEndSecond));
    } else {
        m_ckEnable->setChecked(false);
        m_tedtBeginTime->setTime(QTime(0, 0, 0));
        m_tedtEndTime->setTime(QTime(23, 59, 59));
    }
    m_write = true;
}

void QTimeSectionWidget::GetTimeSection(TimeSection* out) const
{
    if (!out)
        return;
    const QTime begin = m_tedtBeginTime->time();
    const QTime end = m_tedtEndTime->time();
    out->nEnable = m_ckEnable->isChecked() ? 1 : 0;
    out->nStartHour = begin.hour();
    out->nStartMinute = begin.minute();
    out->nStartSecond = begin.second();
    out->nEndHour = end.hour();
    out->nEndMinute = end.minute();
    out->nEndSecond = end.second();
}

bool QTimeSectionWidget::IsValid() const
{
    if (!m_ckEnable->isChecked() || !m_section)
        return true;
    return SecondsOfDay(m_section->nStartHour, m_section->nStartMinute, m_section->nStartSecond)
           <= SecondsOfDay(m_section->nEndHour, m_section->nEndMinute, m_section->nEndSecond);
}

void QTimeSectionWidget::on_m_ckEnable_stateChanged(int state)
{
    if (!m_write || !m_section)
        return;
    m_section->nEnable = state != 0 ? 1 : 0;
    emit TimeSectionEdited(m_index);
}

void QTimeSectionWidget::on_m_tedtBeginTime_timeChanged(const QTime& time)
{
    if (!m_write || !m_section)
        return;
    m_section->nStartHour = time.hour();
    m_section->nStartMinute = time.minute();
    m_section->nStartSecond = time.second();
    emit TimeSectionEdited(m_index);
}

void QTimeSectionWidget::on_m_tedtEndTime_timeChanged(const QTime& time)
{
    if (!m_write || !m_section)
        return;
    m_section->nEndHour = time.hour();
    m_section->nEndMinute = time.minute();
    m_section->nEndSecond = time.second();
    emit TimeSectionEdited(m_index);
}
