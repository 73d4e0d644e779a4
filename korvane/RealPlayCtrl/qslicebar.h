#pragma once

#include <QWidget>

class PixmapButtonEx;

// The page buttons over the bottom of a video area: one button per page of windows, at most ten of them
// visible at a time, centred; the toolbar's arrows move the visible range. A separate frameless tool window,
// so it stays above the render's native surfaces; its video area keeps it in place. GUI thread only.
class QSliceBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxPages = 64;

    explicit QSliceBar(QWidget* parent = nullptr);
    ~QSliceBar() override;

    // Pages needed for windowsUsed windows, windowsPerPage to a page (at least one page).
    void UpdatePages(int windowsPerPage, int windowsUsed);
    int GetPageCount() const { return m_pageCount; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetFirstVisiblePage() const { return m_firstVisiblePage; }
    PixmapButtonEx* GetPageButton(int page) const { return page >= 0 && page < MaxPages ? m_pageBtns[page] : nullptr; }

signals:
    void sgnSliceCurrentWndPage(int page);

public slots:
    void SetCurrentPage(int page);
    void OnBtnClicked();
    void OnBtnLeftClicked();
    void OnBtnRightClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutButtons();
    void SetButtonChecked(int page, bool checked);

    int m_pageCount = 0;
    int m_firstVisiblePage = 0;
    int m_currentPage = 0;
    PixmapButtonEx* m_pageBtns[MaxPages] = {};
};
