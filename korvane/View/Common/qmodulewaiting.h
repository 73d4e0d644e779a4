#pragma once

#include <QThread>
#include <QWidget>
#include <atomic>

#include "View/Common/qdlgskin.h"

class QLabel;
class QMovie;
class QPropertyAnimation;
class QTextEdit;

// Ticks every 80 ms so that the waiting animation advances through queued signals even while the GUI
// thread is busy between events. It touches nothing but its stop flag.
class QWaitingThread : public QThread
{
    Q_OBJECT
public:
    explicit QWaitingThread(QObject* parent = nullptr);

    void Start();
    void Stop() { m_stop = true; }

signals:
    void sgnIncrement();

protected:
    void run() override;

private:
    std::atomic<bool> m_stop{false};
};

// The frameless, stay-on-top, window-modal dialog that shows the loading animation frame by frame.
class QWaitingDialog : public QDlgSkin
{
    Q_OBJECT
public:
    explicit QWaitingDialog(QWidget* parent = nullptr);
    ~QWaitingDialog() override;

    void NextFrame();
    int CurrentFrame() const { return m_frame; }
    int FrameCount() const { return m_frameCount; }

signals:
    void sgnAnimaFinished();

public slots:
    void OnAnimaFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QMovie* m_movie = nullptr;
    int m_frameCount = 0;
    int m_frame = 0;
    QString m_message;
    QTextEdit* m_messageBox = nullptr;
    QPropertyAnimation* m_animation = nullptr;
};

// The handle a page owns to lay the waiting animation over itself while a long operation runs.
class QModuleWaiting : public QWidget
{
    Q_OBJECT
public:
    explicit QModuleWaiting(QWidget* parent = nullptr);
    ~QModuleWaiting() override;

    void StartWaiting();
    void StopWaiting();
    QWaitingDialog* Dialog() const { return m_dialog; }
    QWaitingThread* Thread() const { return m_thread; }

public slots:
    void OnIncrement();

private:
    QWaitingDialog* m_dialog = nullptr;
    QWaitingThread* m_thread = nullptr;
};
