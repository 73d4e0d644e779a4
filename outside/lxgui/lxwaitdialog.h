#pragma once

#include <functional>

#include <QDialog>

class QEventLoop;
class QLabel;

namespace LXGUI {

// A small modal "please wait" box that runs while work goes on elsewhere. Its modal run ends when
// OnStopWaitImmediately is called (normally from a finished background task). It has nothing for the
// operator to answer, so it never goes through the test answerers: it runs its own event loop.
class LXWaitDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LXWaitDialog(QWidget* parent = nullptr);
    ~LXWaitDialog() override;

    void SetText(const QString& text);
    QString Text() const;
    // Shows the box modally until OnStopWaitImmediately; returns at once when that came first.
    int exec() override;
    bool IsWaiting() const { return m_loop != nullptr; }

public slots:
    void OnStopWaitImmediately();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QEventLoop* m_loop = nullptr;
    bool m_stopped = false;
};

// The library's runner of background work under a wait box; obtained through LXSingleton.
class LXWaitDialogWatcher
{
public:
    // Runs work as a task of the global thread pool while an LXWaitDialog (child of parent) runs modally
    // on the calling GUI thread; returns the task's result once it has finished.
    bool RunInBackground(QWidget* parent, const std::function<bool()>& work);
};

} // namespace LXGUI
