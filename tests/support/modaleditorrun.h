#pragma once

#include <functional>

#include <QDialog>
#include <QWidget>
#include <QtTest>

#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"

// Clicks the opener and runs the steps in the modal editor of that type it brings up, as the operator
// would; an editor the steps left open is cancelled. Any other dialog is turned down. False when no such
// editor came.
template <typename Editor>
bool RunModalEditor(QWidget* opener, const std::function<void(Editor&)>& steps)
{
    if (!opener)
        return false;
    bool ran = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* editor = qobject_cast<Editor*>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        ran = true;
        steps(*editor);
        if (editor->isVisible())
            QTest::mouseClick(editor->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
        return editor->result();
    });
    QTest::mouseClick(opener, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return ran;
}
