#pragma once

#include <QWidget>

class PixmapButtonEx;

// The first tile of the task area while the plan has room for another task: a plus sign to click.
class QAddTaskBox : public QWidget
{
    Q_OBJECT
public:
    explicit QAddTaskBox(QWidget* parent = nullptr);

    PixmapButtonEx* Button() const { return m_button; }

signals:
    void SignalAddTask();

private:
    void InitPixmaps();

    PixmapButtonEx* m_button = nullptr;
};
