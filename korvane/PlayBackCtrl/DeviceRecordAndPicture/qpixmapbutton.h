#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QSize>

// A push button with a four-state icon strip (normal, hover, checked, disabled) painted 10 pixels from
// its left edge, vertically centred, after the button itself.
class QPixmapButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QPixmapButton(QWidget* parent = nullptr);

    void SetIconSize(int width, int height);
    // Takes a strip four icons wide and one high; any other picture is ignored.
    void SetIconStrip(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QSize m_iconSize;
    QPixmap m_states[4];
    bool m_hasStrip = false;
    bool m_hovered = false;
};
