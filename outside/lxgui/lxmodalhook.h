#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace LXGUI {

// Every modal message box and dialog of the client runs through here, so that a test can read what the
// operator would see and answer it without blocking. Without hooks everything runs as usual.
struct MessageBoxRequest
{
    QWidget* parent = nullptr;
    QString title;
    QString text;
    // Lines the box lists below its text, in a list of their own that scrolls (empty: none).
    QStringList details;
    int buttons = 0;
    // Only a click answers the box: it has no default button and its buttons take no key.
    bool clickOnly = false;
};

using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;
// Gets the dialog, already shown; drives it (QTest events) and returns its result code.
using DialogAnswerer = std::function<int(QDialog*)>;

class LXModalHook
{
public:
    static void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);
    static void SetDialogAnswerer(DialogAnswerer answerer);
    static bool HasMessageBoxAnswerer();
    static bool HasDialogAnswerer();
    static int AnswerMessageBox(const MessageBoxRequest& request);

    // Runs a dialog modally, or hands it to the installed dialog answerer.
    static int ExecDialog(QDialog* dialog);
};

} // namespace LXGUI
