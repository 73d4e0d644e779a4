#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QVector>

// A push button that paints one of four state images (normal, hover, checked, disabled), cut from an icon
// strip, 10 pixels from its left edge and vertically centred, after its normal painting.
class QPixmapButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QPixmapButton(QWidget* parent = nullptr);

    void SetIconSize(int width, int height);
    // Ignored unless the image is four icons wide and one icon high.
    void SetIconStrip(const QString& path);
    bool HasIconStrip() const { return m_states.size() == 4; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_iconSize;
    QVector<QPixmap> m_states;
};
