#include "meridcomponent/splittoolbar.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace MeridComponent {

SplitToolBar::SplitToolBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplitToolBar"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_custom = new QToolButton(this);
    m_custom->setObjectName(QStringLiteral("SplitCustom"));
    m_custom->setText(tr("Custom"));
    m_custom->setToolTip(tr("Custom Split"));
    m_layout->addWidget(m_custom);
    connect(m_custom, &QToolButton::clicked, this, &SplitToolBar::SignalCustom);
}

void SplitToolBar::ShowSplit(const QList<int>& windowCounts)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    int position = 0;
    for (const int count : windowCounts) {
        if (count < 1)
            continue;
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("Split%1").arg(count));
        button->setText(QString::number(count));
        button->setToolTip(tr("%1 Windows").arg(count));
        button->setProperty("windowCount", count);
        connect(button, &QToolButton::clicked, this, [this, count] { emit SignalSplit(count); });
        m_layout->insertWidget(position++, button);
        m_buttons.append(button);
    }
}

QList<int> SplitToolBar::GetSplits() const
{
    QList<int> counts;
    for (const QToolButton* button : m_buttons)
        counts.append(button->property("windowCount").toInt());
    return counts;
}

QToolButton* SplitToolBar::SplitButton(int windowCount) const
{
    for (QToolButton* button : m_buttons) {
        if (button->property("windowCount").toInt() == windowCount)
            return button;
    }
    return nullptr;
}

} // namespace MeridComponent
