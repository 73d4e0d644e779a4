#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "ACS/ACSAuthorityManager/acsrightdownfailure.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

namespace {
constexpr int kManyExceptions = 100;
}

AcsExceptionalPromptWidget::AcsExceptionalPromptWidget(QWidget* parent)
    : QWidget(parent)
{
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("btnExceptionList"));
    m_button->setFixedSize(30, 30);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setIcon(QIcon(QStringLiteral("./Skin/theme1/ACS/issue_unusual_normal.png")));
    m_button->setIconSize(QSize(30, 30));
    m_button->setFlat(true);
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("lblExceptionCount"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_button);
    layout->addWidget(m_countLabel);

    connect(m_button, &QPushButton::clicked, this, &AcsExceptionalPromptWidget::OnClickButton);
    hide();
}

void AcsExceptionalPromptWidget::SetRightManager(RightManagerAnalyse* rights)
{
    if (m_failureList || !rights)
        return;
    m_failureList = new AcsRightDownFailure(this, rights);
    m_failureList->SetObjectType(m_objectType);
    connect(rights, &RightManagerAnalyse::SignalRefreshException, this,
            &AcsExceptionalPromptWidget::OnRefreshException);
}

void AcsExceptionalPromptWidget::SetObjectType(int objectType)
{
    m_objectType = objectType;
    if (m_failureList)
        m_failureList->SetObjectType(objectType);
    RefreshFailureCount();
}

void AcsExceptionalPromptWidget::RefreshFailureCount()
{
    if (!m_failureList)
        return;
    const int count = m_failureList->GetFailureCount();
    m_failureList->Refresh();
    ShowFailureCount(count);
}

void AcsExceptionalPromptWidget::ShowFailureCount(int count)
{
    m_count = qMax(0, count);
    if (m_count == 0) {
        hide();
        return;
    }
    m_countLabel->setText(m_count >= kManyExceptions ? QStringLiteral("99+") : QString::number(m_count));
    show();
}

void AcsExceptionalPromptWidget::OnRefreshException(const int objectType)
{
    if (objectType == m_objectType || m_objectType == RightDownTask_t::ObjectAll
        || objectType == RightDownTask_t::ObjectAll)
        RefreshFailureCount();
}

void AcsExceptionalPromptWidget::OnClickButton()
{
    if (!m_failureList)
        return;
    m_failureList->Refresh();
    m_failureList->exec();
    AcsRightDownFailure::CenterOnDesktop(m_failureList);
    RefreshFailureCount();
}
