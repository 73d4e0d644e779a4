/*
 * Takes over the process's dialog hooks for the lifetime of one object: with the message box hook
 * empty, boxes arrive at the dialog answerer as real dialogs, where their text is kept and Ok is
 * pressed. The answerer holds this object's address, so the destructor has to take it off.
 */
#include "support/shownforreal.h"

#include <algorithm>

#include <QFile>
#include <QtTest>

#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"

ShownForReal::ShownForReal(MessageBoxAnswerer& boxes, const QString& picture)
    : answerer(boxes)
{
    QFile::remove(picture);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer([this, picture](QDialog* dialog) {
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(dialog);
        if (box == nullptr)
            return 0;
        texts << box->Text();
        // grabbed stays false when the box is not exposed or the save fails, so the next box is
        // tried instead.
        if (!grabbed && QTest::qWaitForWindowExposed(box)) {
            QTest::qWait(50);
            grabbed = GrabScreen(box->frameGeometry()).save(picture);
        }
        box->Press(LXGUI::LXMessageBox::Ok);
        return box->Answer();
    });
}

ShownForReal::~ShownForReal()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    answerer.Install();
}

bool ShownForReal::Told(const QString& part) const
{
    return TimesTold(part) > 0;
}

int ShownForReal::TimesTold(const QString& part) const
{
    return int(std::count_if(texts.begin(), texts.end(), [&](const QString& text) { return text.contains(part); }));
}
