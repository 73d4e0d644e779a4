/*
 * Wraps the message box in two calls: a notice whose answer is dropped, and a question whose
 * answer is reduced to a bool.
 */
#include "ACS/ACSAuthorityManager/acspromptbox.h"

#include <QString>

#include "lxgui/lxmessagebox.h"

void ShowPromptNotice(QWidget* parent, const QString& title, const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(parent, title, text, LXGUI::LXMessageBox::Yes);
}

bool ConfirmPrompt(QWidget* parent, const QString& title, const QString& text)
{
    return LXGUI::LXMessageBox::ShowInformation(parent, title, text,
                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel)
           == LXGUI::LXMessageBox::Ok;
}
