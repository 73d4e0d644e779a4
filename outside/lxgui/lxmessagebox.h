#pragma once

#include <functional>

#include <QDialog>
#include <QMap>
#include <QStringList>

class QLabel;
class QHBoxLayout;
class QListWidget;

namespace LXGUI {
struct MessageBoxRequest;
}

namespace LXGUI {

// The widget library's message box: a frameless, skinned, modal box with a title, a text and a set of
// buttons from the library's own enumeration. The pressed button's code is the answer; closing the box
// answers Cancel (or No, or the only button, whichever the set holds). A box may list lines below its text
// (one per refused row of a long list, say) in a list that scrolls, so that the text stays in view however
// many lines there are.
class LXMessageBox : public QDialog
{
    Q_OBJECT
public:
    enum StandardButton {
        NoButton = 0,
        Ok = 0x400,
        Cancel = 0x2000,
        Yes = 0x4000,
        No = 0x10000,
    };

    LXMessageBox(QWidget* parent, const QString& title, const QString& text, int buttons,
                 const QStringList& details = QStringList());

    static int ShowInformation(QWidget* parent, const QString& title, const QString& text, int buttons = Ok);
    // The same box with the details listed below the text.
    static int ShowInformation(QWidget* parent, const QString& title, const QString& text,
                               const QStringList& details, int buttons);
    // A box that only a click answers (a question that opens a door): no button is the default or takes the
    // keyboard, and no key (Space, Return, Enter, Select) answers it; Escape closes it as declined. 0 when
    // the box went without an answer (its parent was deleted).
    static int ShowClickOnly(QWidget* parent, const QString& title, const QString& text, int buttons);

    // Boxes that do not hold the caller: each blocks only the window it is asked over, not that window's
    // parent or the parent's other dialogs and pop-ups (as Qt's window-modal would), so that the client's
    // other windows take clicks meanwhile; without a parent the box blocks the application. Each returns
    // at once. A box about one subject
    // (a call, a record, a request) is closed by its asker once that subject goes.
    using Answered = std::function<void(int answer)>;
    using Shown = std::function<void(LXMessageBox* box)>;
    // The click-only question. shown (when set) gets the box as it shows, before any answer; answered (when
    // set) gets the answer once the box has gone: 0 when it went unanswered (Close, its parent deleted: then
    // from the event loop, after the deletion). An installed answerer answers before this returns.
    static void AskClickOnly(QWidget* parent, const QString& title, const QString& text, int buttons,
                             Shown shown, Answered answered);
    // A notice over the window it concerns; it blocks nothing (without a parent: the application).
    static void Tell(QWidget* parent, const QString& title, const QString& text);
    // Closes the box as unanswered (its answer 0), as its asker does when the subject goes.
    void Close();

    QString Title() const;
    QString Text() const;
    // The list of the details; null for a box without details.
    QListWidget* DetailsList() const { return m_details; }
    int Buttons() const { return m_buttons; }
    int Answer() const { return m_answer; }
    // Presses one of the box's buttons, as the operator would.
    void Press(int button);
    void SetClickOnly();
    bool IsClickOnly() const { return m_clickOnly; }
    // The window whose input this box holds back while it is shown; null when none (a box run modally).
    QWidget* BlockedWindow() const;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class WindowBlock;
    static int Run(const MessageBoxRequest& request);
    static void Open(const MessageBoxRequest& request, Shown shown, Answered answered);
    // The answer of a box no window is shown for (an installed answerer, an unattended run); false when a
    // box has to be shown.
    static bool AnswerUnshown(const MessageBoxRequest& request, int* answer);
    static bool IsAnsweringKey(int key);
    int CloseAnswer() const;

    int m_buttons;
    int m_answer = 0;
    bool m_clickOnly = false;
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QListWidget* m_details = nullptr;
    WindowBlock* m_block = nullptr;
};

} // namespace LXGUI
