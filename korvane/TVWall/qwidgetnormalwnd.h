#pragma once

#include "TVWall/qwidgetresize.h"

class QMenu;

// The screen tile the canvas creates: paints the frame and text, offers the screen's context menu and asks
// the canvas for the fused screen's title tip.
class QWidgetNormalWnd : public QWidgetResize
{
    Q_OBJECT
public:
    explicit QWidgetNormalWnd(QWidget* parent = nullptr);
    ~QWidgetNormalWnd() override;

    void SetWndInfo(const QTWNDINFO_BASE* info) override;
    QTSCREENTSHOW_INFO* ScreenInfo() const;
    // The context menu as it would be shown now (the caller owns it); null without a record.
    QMenu* CreateContextMenu();

signals:
    void sgnWndRightMenu(int nType, int nWndId);
    void sgnShowCoalitionTitleTip(int winId);

public slots:
    void OnDeleteAction();
    void OnRenameAction();
    void OnCombineAction();
    void OnCancelBind();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
