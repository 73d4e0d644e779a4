#pragma once

#include <QString>

#include "lxgui/lxdialog.h"

class QLabel;
namespace LXGUI {
class LXProgressBar;
}

// The window of an authority download: the title text while it runs, a bar of the work done and the last
// message; the finish text and a full bar once it ended. It does not block the window below it.
class RightDownProgressDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit RightDownProgressDlg(QWidget* parent);

    // Back to the start: running, bar empty, no message.
    void Reset(const QString& finishText, const QString& titleText);
    void SetProgress(int done, int total, const QString& message);
    void Finish(const QString& message);

    bool IsFinished() const { return m_finished; }
    QString StateText() const;
    QString MessageText() const;
    int Value() const;
    int Maximum() const;

private:
    QLabel* m_state = nullptr;
    QLabel* m_message = nullptr;
    LXGUI::LXProgressBar* m_bar = nullptr;
    QString m_finishText;
    QString m_titleText;
    bool m_finished = false;
};
