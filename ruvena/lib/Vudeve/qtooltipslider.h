#pragma once

#include <QSlider>
#include <QString>

// A slider that shows its value as a tooltip while it is pressed, dragged, or hovered over its handle.
class QToolTipSlider : public QSlider
{
    Q_OBJECT

public:
    explicit QToolTipSlider(QWidget* parent = nullptr);
    ~QToolTipSlider() override;

    // The tooltip text of a value; the value in decimal unless a subclass says otherwise.
    virtual QString ValueText(int value) const;

public slots:
    void showToolTip();
    void showToolTip(int value);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool IsOnHandle(const QPoint& pos) const;
};
