#pragma once

#include <QWidget>

// The range frame of a video pane: a red one-pixel outline that follows a rectangle dragged over the
// video. Its mask keeps only the outline, so the video stays visible and clickable inside it.
class QRegionSelDlg : public QWidget
{
    Q_OBJECT
public:
    explicit QRegionSelDlg(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
