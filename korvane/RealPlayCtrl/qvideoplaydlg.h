#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

#include "View/splitinfo.h"

class IPlayCtrlListener;

// One pane of a video area: the play surface handed to the render component, laid out inside the pane by
// the picture scale type, and a text line over it for the window's state ("Video requesting...").
class QVideoPlayWnd : public QWidget
{
    Q_OBJECT
public:
    QVideoPlayWnd(int index, QWidget* parent);

    int Index() const { return m_index; }
    // The widget the render component paints into.
    QWidget* PlaySurface() const { return m_surface; }

    void SetText(const QString& text);
    QString Text() const { return m_text->text(); }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    // 0 fills the pane; 1 keeps the custom width : height ratio (16 : 9 when none is given).
    void SetScaleType(int type, int customWidth, int customHeight);
    int ScaleType() const { return m_scaleType; }
    int CustomWidth() const { return m_customWidth; }
    int CustomHeight() const { return m_customHeight; }
    // Whether the surface paints itself. Only its own painting stops: the render's picture layer is a child
    // of the surface and must go on painting, so Qt's updatesEnabled (which children inherit) is left alone.
    void SetSurfaceUpdatesEnabled(bool enable) { m_surfaceUpdates = enable; }
    bool IsSurfaceUpdatesEnabled() const { return m_surfaceUpdates; }
    void SetMouseMode(int enable, int continuous);
    int MouseModeEnabled() const { return m_mouseEnable; }
    int MouseModeContinuous() const { return m_mouseContinuous; }

signals:
    void sgnClicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LayoutSurface();

    int m_index;
    QWidget* m_surface = nullptr;
    QLabel* m_text = nullptr;
    bool m_selected = false;
    int m_scaleType = 0;
    int m_customWidth = 0;
    int m_customHeight = 0;
    bool m_surfaceUpdates = true;
    int m_mouseEnable = 0;
    int m_mouseContinuous = 0;
};

// The window area of a live-play control: up to 64 panes laid out by a split record, one of them selected.
class QVideoPlayDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxWnd = SplitInfo_t::MaxWindows;

    explicit QVideoPlayDlg(QWidget* parent = nullptr);

    // An even square grid holding at least count windows (1, 4, 9, ... 64).
    void SetSplitNum(int count);
    void SetCustomSplit(const SplitInfo_t& split);
    const SplitInfo_t& GetSplitInfo() const { return m_split; }
    // Windows of the current layout.
    int GetWndCount() const { return m_split.count; }
    // The pane of a window of the current layout, else null.
    QVideoPlayWnd* GetWnd(int index) const;
    // Any of the 64 panes, also one outside the layout.
    QVideoPlayWnd* GetPane(int index) const { return index >= 0 && index < MaxWnd ? m_wnds[index] : nullptr; }

    // 0 with the selected window's index and its play surface (the handle the render paints into); -1 when
    // no window is selected.
    int GetSelectedWnd(int& index, QWidget*& handle) const;
    int SelectedWnd() const { return m_selected; }
    void SetSelectedWnd(int index);
    // -1 for a window outside the layout.
    int SetWndMouseMode(int wnd, int enable, int continuous);
    // False while one window is maximised.
    bool IsSplitView() const { return true; }
    // The handle of the window's play surface, the one the render component paints into; 0 outside 0..63.
    quint64 GetWndHandle(int wnd) const;
    // The window's centred text; the flag changes nothing.
    int SetWndText(int wnd, const QString& text, bool flag = false);
    int SetWndUpdatesEnabled(int wnd, bool enable);
    int SetWndScaleType(int wnd, int type, int width, int height);
    // 1 for an index outside 0..63.
    int GetWndScaleType(int wnd, int* type) const;

    // -1 for null; a listener added twice is called twice.
    int AddPlayCtrlListener(IPlayCtrlListener* listener);
    int RemovePlayCtrlListener(IPlayCtrlListener* listener);
    // Tells every listener, in registration order.
    int NotifyVideoStateChanged(const char* chnlId, int state);

signals:
    void sgnScreenFoucsChanged(int oldIndex, int newIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    QList<IPlayCtrlListener*> m_listPlayCtrlListener;
    QVideoPlayWnd* m_wnds[MaxWnd] = {};
    SplitInfo_t m_split;
    int m_selected = -1;
};
