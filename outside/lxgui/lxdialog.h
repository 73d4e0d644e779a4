#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace LXGUI {

// The library's dialog: frameless and skinned, with a title bar of its own (title, close button,
// drag to move) above a central area into which a subclass lays its content. exec runs through
// LXModalHook so that tests can answer it.
class LXDialog : public QDialog
{
    Q_OBJECT
public:
    enum DialogFlag {
        NoDialogFlag = 0,
        CloseButton = 0x1, // the title bar has a close button (and Escape closes)
        MinimizeButton = 0x2,
        Resizable = 0x4,   // the operator may resize the frameless window from its edges
    };

    explicit LXDialog(QWidget* parent = nullptr, int flags = NoDialogFlag);
    ~LXDialog() override;

    // The widget that is to parent the subclass's content (Designer forms may set their layout on it).
    virtual QWidget* GetCentralWidget() const;
    // Puts a content widget in place, filling the central area.
    void AddCentralWidget(QWidget* widget);
    void SetTitle(const QString& title);
    QString GetTitle() const;
    void SetCloseAnimaEnable(bool enable);
    // Double-clicking the title bar toggles between maximised and normal size.
    void SetOpenDoubleClickTitle(bool enable);
    int DialogFlags() const { return m_flags; }
    QWidget* TitleBar() const { return m_titleBar; }

public slots:
    int exec() override;
    // The title bar's close button; closes the dialog as not accepted.
    virtual void OnCloseBtmClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The holder below the title bar; LXCustomDialog lays its own parts into it.
    QWidget* BodyWidget() const { return m_body; }

private:
    Qt::Edges EdgesAt(const QPoint& pos) const;
    void FinishClose();

    int m_flags;
    QWidget* m_titleBar = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_minButton = nullptr;
    QWidget* m_body = nullptr;
    bool m_closeAnima = true;
    bool m_doubleClickTitle = false;
    bool m_closing = false;
    // Dragging by the title bar, or resizing from an edge.
    bool m_dragging = false;
    QPoint m_dragOffset;
    Qt::Edges m_resizeEdges;
    QRect m_resizeStart;
    QPoint m_resizePress;
};

} // namespace LXGUI
