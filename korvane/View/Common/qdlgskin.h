#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>

class QLabel;
class PixmapButtonEx;

// One background image shared by every skinned dialog that loaded the same file.
struct SkinPixmapEntry
{
    QPixmap* pixmap = nullptr;
    QString path;
    int refCount = 0;
};

// The process-wide list of shared backgrounds (GUI thread only, no lock).
class SkinPixmapCache
{
public:
    static QList<SkinPixmapEntry>& Entries();
    // The number of dialogs holding the image loaded from path; 0 when it is not cached.
    static int RefCountOf(const QString& path);
};

// The frameless dialog the client's own windows derive from: a shared skin background stretched to the
// dialog's size, a centred title in a 30-pixel band, dragging of a chosen window, and a saved normal
// geometry to switch between maximised and normal on any screen.
class QDlgSkin : public QDialog
{
    Q_OBJECT
public:
    explicit QDlgSkin(QWidget* parent = nullptr);
    ~QDlgSkin() override;

    bool SetSkin(const char* format, const QString& path, const QString& sizeText, const QString& smallestText);
    static QSize ParseSizeText(const QString& text);
    QSize CalcSkinSize() const;
    bool LoadSkinPixmap(const QString& path, const char* format);

    void SetTitle(const QString& text);
    QLabel* CreateTitleLabel(const QString& text);
    void SetDragMoveWidget(QDlgSkin* target, bool enabled);
    bool IsMaximized() const { return m_maximized; }
    void SetNormalGeometry(const QRect& rect);
    void RestoreNormal();
    QPoint CalcCenteredPos() const;

    PixmapButtonEx* CreateSkinButton(const QPixmap& source, const QRect rects[5], const QString& text);
    static PixmapButtonEx* CreateSkinButton(QWidget* parent, const QRect& geometry, const QPixmap states[5],
                                            const QString& text);

    virtual void SwitchMaxNormal();
    virtual QPoint GetSkinCenter();

    const QPixmap* SharedBackground() const { return m_sharedBackground; }
    const QPixmap& PaintedBackground() const { return m_paintedBackground; }
    QSize PreferredSize() const { return m_preferredSize; }
    QSize SmallestSize() const { return m_smallestSize; }
    QPoint SavedNormalPos() const { return m_normalPos; }
    QSize SavedNormalSize() const { return m_normalSize; }

public slots:
    void OnSwitchSize();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReleaseBackground();
    void PlaceTitleLabel();
    QRect AvailableArea() const;

    friend void MoveWidgetToScreen(QDlgSkin*, bool, int);
    friend void MaximizeToScreen(QDlgSkin*, bool);

    QPixmap* m_sharedBackground = nullptr;
    QSize m_preferredSize;
    QSize m_smallestSize;
    QPixmap m_paintedBackground;
    bool m_maximized = false;
    QLabel* m_titleLabel = nullptr;
    bool m_dragEnabled = false;
    QDlgSkin* m_dragTarget = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QPoint m_normalPos{2147483647, 2147483647};
    QSize m_normalSize;
};

void MoveWidgetToScreen(QDlgSkin* dialog, bool clearMoved, int screen);
void MaximizeToScreen(QDlgSkin* dialog, bool fullScreen);
int ExecDialogOnScreen(QDialog* dialog, int screen);
void SetRoundRectMask(QWidget* widget, int roundX, int roundY);
