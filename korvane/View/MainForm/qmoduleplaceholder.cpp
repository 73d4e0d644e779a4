#include "View/MainForm/qmoduleplaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"

QModulePlaceholder::QModulePlaceholder(int moduleIndex, const QString& caption, QWidget* parent)
    : QWidget(parent), m_moduleIndex(moduleIndex)
{
    setObjectName(QStringLiteral("ModulePlaceholder"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(2);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("PlaceholderTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(tr("This module is not available yet."), this);
    text->setObjectName(QStringLiteral("PlaceholderText"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch(3);
}

void QModulePlaceholder::customEvent(QEvent* event)
{
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (!request)
        return;
    // Kept in the layout under the same rule as the module's real page.
    const QSystem* system = QSystem::GetInstance();
    const bool answer = m_moduleIndex == PLAYBACK_MODULE || system->m_SystemConfig.InitialPage == 4;
    if (!answer)
        return;
    QRecoverSubWndBase::AnswerRequest(request, m_moduleIndex, !isHidden());
}
