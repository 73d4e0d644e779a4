#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// The text layer of a play surface: a transparent child that covers the surface and draws the window's
// centred text. The render component lays its picture over the surface as a child of its own, so the
// surface keeps this layer above every other child: a text set while video plays stays readable.
class QPlayWndText : public QWidget
{
    Q_OBJECT
public:
    explicit QPlayWndText(QWidget* surface);

    void SetText(const QString& text, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strText;
    QColor m_clrText;
};
