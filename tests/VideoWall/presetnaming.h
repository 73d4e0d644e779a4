#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "VideoWall/ptzwidget.h"

// Names a preset of a wall PTZ panel as the operator does: picks it in the list, Set Preset, types the name
// into the edit that shows, Save. False when the panel offers no edit to type into.
inline bool NamePreset(PTZWidget* panel, int index, const QString& name)
{
    auto* presets = panel->findChild<QComboBox*>(QStringLiteral("pCmbPreset"));
    auto* edit = panel->findChild<QLineEdit*>(QStringLiteral("editPresetName"));
    if (presets == nullptr || edit == nullptr)
        return false;
    presets->setCurrentIndex(index);
    if (auto* enter = panel->findChild<QToolButton*>(QStringLiteral("btnPresetSetStart")))
        QTest::mouseClick(enter, Qt::LeftButton);
    auto* save = panel->findChild<QToolButton*>(QStringLiteral("btnSave"));
    if (save == nullptr || edit->isHidden())
        return false;
    edit->setText(name);
    QTest::mouseClick(save, Qt::LeftButton);
    return true;
}
