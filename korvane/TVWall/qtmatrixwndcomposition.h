#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class PixmapButtonEx;
class QGridLayout;
class QScrollArea;
class QtMatrixWidgetCompostition;
struct QTTVWALL_INFO;

// The layout step of the composition wizard: the canvas in a scroll area over a toolbar that places grids
// of screens, fuses, dissolves and clears them. The page holds no layout of its own; it forwards to the
// canvas, checks it and tells the operator.
class QtMatrixWndComposition : public QWidget
{
    Q_OBJECT
public:
    QtMatrixWndComposition(QWidget* parent, qint64 deviceId);

    bool CheckLayout();
    void HideToolBar();
    void ShowToolBar();
    bool CheckFusedScreensBound();
    bool ApplyComposition(const QString& name, bool screenIdEnabled, bool usingRightNow);
    void SetBindMode(bool bind);
    void LoadComposition(const QTTVWALL_INFO& wall, int layoutId);
    void SaveComposition(QTTVWALL_INFO& wall);
    int ShowScreenId(bool show);
    void SetDecoderTree(QWidget* tree);

    QtMatrixWidgetCompostition* Canvas() const { return m_canvas; }
    QScrollArea* ScrollArea() const { return m_ScrollArea; }

signals:
    void sgnScreenInfoChangeEx();

public slots:
    void OnBtnClicked();
    void OnShowPointPos(QPoint point);
    void OnScreenInfoChangedEx();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Notice(const QString& text);
    QList<PixmapButtonEx*> ToolButtons() const;

    QGridLayout* gridLayout = nullptr;
    QScrollArea* m_ScrollArea = nullptr;
    QWidget* widget_2 = nullptr;
    PixmapButtonEx* m_btnAdd1 = nullptr;
    PixmapButtonEx* m_btnAdd4 = nullptr;
    PixmapButtonEx* m_btnAdd9 = nullptr;
    PixmapButtonEx* m_btnAdd16 = nullptr;
    PixmapButtonEx* m_btnAddUserDefine = nullptr;
    PixmapButtonEx* m_btnUnfuse = nullptr;
    PixmapButtonEx* m_btnFuse = nullptr;
    PixmapButtonEx* m_btnClearAll = nullptr;
    QtMatrixWidgetCompostition* m_canvas = nullptr;
    qint64 m_deviceId = 0;
    // Only fusing and dissolving the screens of a loaded wall; no device puts the page into it.
    bool m_restrictedToolbar = false;
};
