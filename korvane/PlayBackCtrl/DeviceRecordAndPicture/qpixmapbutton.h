#pragma once

#include <memory>

#include <QPixmap>
#include <QPushButton>
#include <QStringList>

// A push button that paints one of four state images (normal, hover, checked, disabled) at its left edge,
// beside its text; it never takes the keyboard focus.
class QPixmapButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QPixmapButton(QWidget* parent = nullptr);
    ~QPixmapButton() override;

    // The image size; the text starts right of the image.
    void SetIconSize(int width, int height);
    // The four images side by side in one file of four image widths by one image height.
    void SetPixmapStrip(const QString& path);
    // The four images from four files; a list of any other length changes nothing.
    void SetPixmapFiles(const QStringList& paths);

    // The image the button paints in its present state; null without images.
    QPixmap CurrentPixmap() const;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum { Normal, Hover, Checked, Disabled, StateCount };

    // Present once images were set.
    std::unique_ptr<QPixmap> m_pStrip;
    QPixmap m_pixmaps[StateCount];
    bool m_bHover = false;
    int m_iWidth = 0;
    int m_iHeight = 0;
};
