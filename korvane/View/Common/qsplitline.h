#pragma once

#include <QWidget>

// A two-pixel separator: a dark line over a light one, across the full width.
class QSplitLine : public QWidget
{
    Q_OBJECT
public:
    explicit QSplitLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
