#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QTimer;

// Modal frameless busy dialog with the loading animation. The wait ends normally through StopWaiting(true),
// abnormally through StopWaiting(false), the time-out, or Esc when enabled (sgnUnNormalExit then).
class WaitingWidget : public QDialog
{
    Q_OBJECT
public:
    explicit WaitingWidget(QWidget* parent = nullptr);
    ~WaitingWidget() override;

    // Seconds, -1 for none; read when a wait starts.
    void SetTimeout(int seconds);
    int Timeout() const { return m_timeoutSeconds; }
    void SetEscapeEnabled(bool enabled);
    bool IsEscapeEnabled() const { return m_escapeEnabled; }
    // Shows the animation and runs the modal loop (through LXGUI::LXModalHook); its result: 1 normal end.
    int StartWaiting();
    void StopWaiting(bool normal = true);
    bool IsWaiting() const { return m_waiting; }

signals:
    void sgnUnNormalExit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private slots:
    void OnTimeOutToStopWaiting();

private:
    QLabel* m_animation = nullptr;
    QMovie* m_movie = nullptr;
    QTimer* m_timer = nullptr;
    int m_timeoutSeconds = -1;
    bool m_escapeEnabled = false;
    bool m_waiting = false;
};
