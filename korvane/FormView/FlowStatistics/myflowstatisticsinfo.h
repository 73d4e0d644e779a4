#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class PixmapButtonEx;

// The legend chip of one chart line: a short thick stroke in the line's colour and the line's name. A
// closable chip shows its close button over the stroke while the mouse is over it.
class MyFlowStatisticsInfo : public QWidget
{
    Q_OBJECT
public:
    explicit MyFlowStatisticsInfo(QWidget* parent);

    // Takes effect at the next paint.
    void SetInfo(const QColor& color, QString text, bool closable);

    QColor Color() const { return m_color; }
    QString Text() const { return m_strText; }
    PixmapButtonEx* CloseButton() const { return m_pBtnClose; }

signals:
    void sgnClickClose();
    void sgnHighLight();
    void sgnClearHighLight();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QString m_strText;
    PixmapButtonEx* m_pBtnClose = nullptr;
};
