#include "Fisheye/qfisheyedisplaymenu.h"

#include <QGridLayout>
#include <QPushButton>

QFisheyeDisplayMenu::QFisheyeDisplayMenu(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    for (int mode = 0; mode < ModeCount; ++mode) {
        auto* button = new QPushButton(QString::number(mode + 1), this);
        button->setObjectName(QStringLiteral("m_btnMode%1").arg(mode));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        connect(button, &QPushButton::clicked, this, [this, mode] { emit sgnDisplayMenuClicked(mode); });
        layout->addWidget(button, mode / 5, mode % 5);
        m_buttons.append(button);
    }
    SetInstallType(0);
}

QList<int> QFisheyeDisplayMenu::ModesOf(int installType)
{
    switch (installType) {
    case 1: return {0, 1, 2, 5, 6, 7, 8, 9};
    case 2: return {0, 1, 2, 10, 11, 12, 13};
    default: return {0, 1, 2, 3, 4};
    }
}

void QFisheyeDisplayMenu::SetInstallType(int installType)
{
    const QList<int> modes = ModesOf(installType);
    for (int mode = 0; mode < m_buttons.size(); ++mode)
        m_buttons.at(mode)->setVisible(modes.contains(mode));
}

void QFisheyeDisplayMenu::SetCurrentMode(int mode)
{
    for (int index = 0; index < m_buttons.size(); ++index)
        m_buttons.at(index)->setChecked(index == mode);
}

void QFisheyeDisplayMenu::SetButtonsEnabled(bool enabled)
{
    for (QPushButton* button : m_buttons)
        button->setEnabled(enabled);
}
