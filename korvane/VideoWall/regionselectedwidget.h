#pragma once

#include <QWidget>

// The red one-pixel frame of a positioning rectangle, floated over the live video: only the frame is part
// of the window, so the video shows through its inside.
class RegionSelectedWidget : public QWidget
{
public:
    explicit RegionSelectedWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
