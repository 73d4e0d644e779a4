#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>

class QMouseEvent;

// Edge-stretch of a skin image: the corners stay, the bands repeat the row and column next to centre,
// and the middle is filled with the pixel left above centre.
QPixmap StretchSkinPixmap(const QPixmap& source, const QSize& target, const QPoint& center);
// Shrink of a skin image: its four corners, each as large as a quarter of the target.
QPixmap ShrinkSkinPixmap(const QPixmap& source, const QSize& target);

// The client's skinned push button: paints state images (normal, hover, pressed, disabled, checked) cut
// from one strip, draws its text over them and reports mouse traffic through its own signals.
class PixmapButtonEx : public QPushButton
{
    Q_OBJECT
public:
    enum PaintState { StateHover = 0, StatePressed = 1, StateNormal = 2, StateChecked = 4 };
    enum TextPosition { TextCenter = 0, TextLeft, TextRight, TextBottomCenter, TextBottomLeft, TextCustom };
    enum Slot { SlotNormal = 0, SlotHover, SlotPressed, SlotDisabled, SlotChecked, SlotCount };

    explicit PixmapButtonEx(QWidget* parent = nullptr);
    PixmapButtonEx(const QString& text, QWidget* parent);
    PixmapButtonEx(const QString& stripPath, const QString& text, QWidget* parent);

    void SetPixmapStrip(const QString& path, int count);
    void SetSecondPixmapStrip(const QString& path);
    void SetPixmapFiles(const QString& normal, const QString& hover, const QString& pressed,
                        const QString& disabled, const QString& checked);
    bool SetPixmaps(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed,
                    const QPixmap& disabled, const QPixmap& checked);
    void SetSecondPixmaps(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed,
                          const QPixmap& disabled, const QPixmap& checked);
    void SwitchPixmapGroup(bool first);
    bool IsFirstPixmapGroup() const { return m_firstGroup; }
    void FitToPixmap();

    void SetCheckedState(bool checked);
    bool IsCheckedState() const { return m_checked; }
    void SetKeepCheckedLook(bool keep) { m_keepCheckedLook = keep; }
    void SetTextPosition(int mode, int x, int y);
    void SetNormalTextColor(const QColor& color) { m_normalTextColor = color; }
    void SetActiveTextColor(const QColor& color) { m_activeTextColor = color; }

    int PaintStateValue() const { return m_paintState; }
    QPixmap GroupPixmap(bool first, int slot) const;
    // Where the text goes for the current size and mode, as painted.
    QRect TextRect(const QFontMetrics& metrics) const;

signals:
    void sgnRightClicked(QMouseEvent* event);
    void sgnLeftClicked(QMouseEvent* event);
    void sgnReleased();
    void sgnEnter();
    void sgnLeave();
    void sgnMove(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Init();
    void SetPaintState(int state);
    static void CutStrip(const QPixmap& strip, int count, QPixmap* group);
    // False when the file does not load; the group is then left as it was.
    static bool LoadStrip(const QString& path, int count, QPixmap* group);
    static void FillGroup(QPixmap* group, const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed,
                          const QPixmap& disabled, const QPixmap& checked);

    QPixmap m_group1[SlotCount];
    QPixmap m_group2[SlotCount];
    bool m_firstGroup = true;
    int m_paintState = StateNormal;
    bool m_checked = false;
    bool m_keepCheckedLook = true;
    int m_textMode = TextCenter;
    int m_textX = 0;
    int m_textY = 0;
    QColor m_normalTextColor{254, 254, 254, 255};
    QColor m_activeTextColor{254, 254, 254, 255};
};
