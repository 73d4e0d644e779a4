/*
 * Registers an answerer that holds its own copy of the path, so it stays valid after this call
 * returns.
 */
#include "support/filedialoganswer.h"

#include <QFileDialog>

#include "lxgui/lxmodalhook.h"

void AnswerFileDialogs(const QString& path)
{
    LXGUI::LXModalHook::SetDialogAnswerer([path](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files || path.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
}
