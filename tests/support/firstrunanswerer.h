#pragma once

#include <QString>

class QDialog;

// Answers the start-up dialogs of a first run as an operator would: the administrator's password and
// security questions, then the login as "admin" with that password. For the dialog answerer of
// LXGUI::LXModalHook; any other dialog is declined.
int AnswerFirstRunDialog(QDialog* dialog);
QString FirstRunPassword();
