#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "lxgui/lxmessagebox.h"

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

void AcsExceptionalPromptWidget::OnRefreshException(const int iCount)
{
    m_count = qMax(0, iCount);
    if (m_count == 0) {
        hide();
        return;
    }
    m_countLabel->setText(m_count >= kManyExceptions ? QStringLiteral("99+") : QString::number(m_count));
    show();
}

void AcsExceptionalPromptWidget::OnClickButton()
{
    // The list of failed downloads belongs to the authority pages, which come later.
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The list of failed downloads is not available yet."),
                                         LXGUI::LXMessageBox::Yes);
}
