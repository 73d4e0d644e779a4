#pragma once

#include <memory>

#include <QElapsedTimer>
#include <QStringList>

class QFile;
class QWidget;

// A record, for a person who asks why the stacking did what it did, of each change the window order saw and
// of each time it applied the order for it: how many times it applied and what it moved. Written only when
// KORVANE_WINDOW_ORDER_LOG names a file, one line per applying, appended and flushed at once so that a program
// ended at its time limit leaves what it wrote.
class WindowOrderLog
{
public:
    WindowOrderLog();
    ~WindowOrderLog();
    WindowOrderLog(const WindowOrderLog&) = delete;
    WindowOrderLog& operator=(const WindowOrderLog&) = delete;

    bool On() const { return m_file != nullptr; }
    // A change the order answers (a window shown, an event, the server's restacking), and its window if any.
    void Change(const char* what, const QWidget* window);
    // One applying for the last change: the windows raised and those put beneath another program's window,
    // bottom first, and the window of another program that had the keyboard as it was read (0 for none).
    void Applied(const QStringList& raised, const QStringList& beneath, unsigned long other);
    static QString NameOf(const QWidget* window);

private:
    void Write(const QString& line);

    std::unique_ptr<QFile> m_file;
    QElapsedTimer m_clock;
    int m_changes = 0;
    int m_applies = 0;
};
