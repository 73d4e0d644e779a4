#include "Fisheye/qfisheyeinstallmenu.h"

#include <QHBoxLayout>
#include <QPushButton>

QFisheyeInstallMenu::QFisheyeInstallMenu(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    const QString texts[] = {tr("Ceiling"), tr("Wall"), tr("Ground")};
    for (int index = 0; index < 3; ++index) {
        auto* button = new QPushButton(texts[index], this);
        button->setObjectName(QStringLiteral("m_btnInstall%1").arg(index));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        connect(button, &QPushButton::clicked, this, [this, index] { emit sgnInstallMenuClicked(index); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
}

void QFisheyeInstallMenu::SetInstallType(int installType)
{
    for (int index = 0; index < m_buttons.size(); ++index)
        m_buttons.at(index)->setChecked(index == installType);
}

void QFisheyeInstallMenu::SetRestricted(bool restricted)
{
    for (int index = 1; index < m_buttons.size(); ++index)
        m_buttons.at(index)->setEnabled(!restricted);
}
