#pragma once

#include <QSize>
#include <QWidget>

class QLabel;
class QMovie;

// A busy overlay a page lays over itself while a slow operation runs: an animation centred in it.
class MyWait : public QWidget
{
    Q_OBJECT
public:
    MyWait(QWidget* parent, bool loading);
    ~MyWait() override;

    void StartWait();
    void StopWait();
    QLabel* PictureLabel() const { return m_label; }
    QMovie* Movie() const { return m_movie; }
    QSize PictureSize() const { return m_pictureSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QMovie* m_movie = nullptr;
    QSize m_pictureSize;
};
