#include "View/Common/asksavefilepath.h"

#include <QFileDialog>

#include "lxgui/lxmodalhook.h"

QString AskSaveFilePath(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)
{
    QFileDialog dialog(parent, caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.selectFile(proposed);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
