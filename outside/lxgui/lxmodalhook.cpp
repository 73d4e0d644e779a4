#include "lxgui/lxmodalhook.h"

#include <QDialog>
#include <QPointer>

namespace LXGUI {

namespace {
MessageBoxAnswerer& BoxAnswerer()
{
    static MessageBoxAnswerer answerer;
    return answerer;
}
DialogAnswerer& DlgAnswerer()
{
    static DialogAnswerer answerer;
    return answerer;
}
} // namespace

void LXModalHook::SetMessageBoxAnswerer(MessageBoxAnswerer answerer)
{
    BoxAnswerer() = std::move(answerer);
}

void LXModalHook::SetDialogAnswerer(DialogAnswerer answerer)
{
    DlgAnswerer() = std::move(answerer);
}

bool LXModalHook::HasMessageBoxAnswerer()
{
    return static_cast<bool>(BoxAnswerer());
}

bool LXModalHook::HasDialogAnswerer()
{
    return static_cast<bool>(DlgAnswerer());
}

int LXModalHook::AnswerMessageBox(const MessageBoxRequest& request)
{
    return BoxAnswerer() ? BoxAnswerer()(request) : 0;
}

int LXModalHook::ExecDialog(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    if (DlgAnswerer()) {
        // Copy: the answerer may install a different one while it runs (nested dialogs).
        DialogAnswerer answerer = DlgAnswerer();
        QPointer<QDialog> guard(dialog);
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        const int result = answerer(dialog);
        if (guard && guard->isVisible())
            guard->hide();
        return result;
    }
    return dialog->QDialog::exec();
}

} // namespace LXGUI
