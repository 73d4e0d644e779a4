/*
 * Builds a frame with a caption, a plan name and a stop button in its middle, and keeps the name
 * current. The name reaches the label from SetPlanName or from the notifier's signal, whichever
 * came last, and PlanName reads it back from the label, which is its only store. A click on the
 * button leaves as SignalStopPlanCycle; the mask does not hide itself.
 */
#include "VideoWall/planmaskwidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

PlanMaskWidget::PlanMaskWidget(QObject* planNotifier, QWidget* parent)
    : QFrame(parent)
{
    // Must come first: the connection below needs the button that SetupUi creates.
    SetupUi();
    connect(m_btnStopCycle, &QPushButton::clicked, this, &PlanMaskWidget::SignalStopPlanCycle);
    if (planNotifier) {
        // The notifier only tells about the wall whose tour it follows, so the wall is not checked here.
        connect(planNotifier, SIGNAL(SignalNotifyChangePlan(int64_t, int, QString)), this,
                SLOT(OnDealWithChangePlanWhileCycle(int64_t, int, QString)));
    }
}

void PlanMaskWidget::SetupUi()
{
    setObjectName(QStringLiteral("PlanMaskWidget"));
    resize(625, 430);
    // Three by three cells: expanding spacers on the four sides hold the content in the centre
    // cell when the frame is resized.
    QGridLayout* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    outer->addItem(new QSpacerItem(20, 162, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    outer->addItem(new QSpacerItem(231, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    outer->addItem(new QSpacerItem(230, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    outer->addItem(new QSpacerItem(20, 162, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);

    // Has no parent yet; the outer grid takes it over in the addLayout call at the end.
    QGridLayout* inner = new QGridLayout();
    inner->setObjectName(QStringLiteral("gridLayout"));
    inner->setSpacing(10);
    m_labelTip = new QLabel(tr("Current Plan Name:"), this);
    m_labelTip->setObjectName(QStringLiteral("labelTip"));
    m_labelTip->setMinimumWidth(120);
    m_labelTip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_labelTip->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_labelTip, 0, 0, 1, 3);
    m_labelShowName = new QLabel(this);
    m_labelShowName->setObjectName(QStringLiteral("labelShowName"));
    m_labelShowName->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_labelShowName, 1, 0, 1, 3);
    inner->addItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    m_btnStopCycle = new QPushButton(tr("Stop Cycle"), this);
    m_btnStopCycle->setObjectName(QStringLiteral("btnStopCycle"));
    m_btnStopCycle->setMinimumSize(120, 24);
    m_btnStopCycle->setMaximumSize(220, 24);
    // The button takes no keyboard focus, so neither Tab nor a click moves the focus to it.
    m_btnStopCycle->setFocusPolicy(Qt::NoFocus);
    inner->addWidget(m_btnStopCycle, 2, 1);
    inner->addItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    outer->addLayout(inner, 1, 1);
}

void PlanMaskWidget::SetPlanName(const QString& name)
{
    m_labelShowName->setText(name);
}

QString PlanMaskWidget::PlanName() const
{
    return m_labelShowName->text();
}

// The notifier is known only as a QObject, so this slot is connected by its signature text. A
// changed name or parameter type still compiles, but the connection then fails at run time. The
// two unused parameters stay because the name is the signal's third argument.
void PlanMaskWidget::OnDealWithChangePlanWhileCycle(int64_t iDevID, int iLayoutID, QString strName)
{
    Q_UNUSED(iDevID);
    Q_UNUSED(iLayoutID);
    m_labelShowName->setText(strName);
}
