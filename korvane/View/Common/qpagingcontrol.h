#pragma once

#include <QWidget>

class PixmapButtonEx;
class QLabel;
class QSkinCombox;

namespace LXGUI {
class LXLineEdit;
}

// A page bar for long lists: rows per page, a sliding window of ten numbered pages, the current and total
// page, and a go-to entry. It reports choices by signal; the owner fetches the pages.
class QPagingControl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kButtons = 10;

    explicit QPagingControl(QWidget* parent = nullptr);

    void SetPageCount(int total);
    void SetCurrentPage(int page);
    int GetCurrentPage() const { return m_current; }
    int GetPerPage() const;
    int SetPerPageOptions(const QList<int>& options);
    void ClearGotoText();

    int FirstPage() const { return m_first; }
    int LastPage() const { return m_last; }
    PixmapButtonEx* PageButton(int k) const { return m_pages[k]; }
    PixmapButtonEx* PrevButton() const { return m_btnPrev; }
    PixmapButtonEx* NextButton() const { return m_btnNext; }
    PixmapButtonEx* GotoButton() const { return m_btnGoto; }
    LXGUI::LXLineEdit* GotoEdit() const { return m_edtGoto; }
    QLabel* CurrentPageLabel() const { return m_lblCurPage; }
    QSkinCombox* PerPageBox() const { return m_cmbPerPage; }

signals:
    void sgnOnPerPage(int nCount);
    void sgnOnPage(int nPage);

public slots:
    void OnPerPageChanged(int nIndex);
    void OnPrev();
    void OnNext();
    void OnPage();
    void OnGoto();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    void ApplySkin();
    // Moves the shown run of page buttons, and the current page with it, by step pages.
    void ShiftPages(int step);
    void RefreshPrev();
    void RefreshNext();
    void RefreshChecked();
    void RefreshTexts();
    void RefreshLabel();
    void LayoutRight();

    int m_total = 1;
    int m_current = 1;
    int m_first = 1;
    int m_last = 1;
    QLabel* m_lblPerPage = nullptr;
    QSkinCombox* m_cmbPerPage = nullptr;
    PixmapButtonEx* m_pages[kButtons] = {};
    PixmapButtonEx* m_btnPrev = nullptr;
    PixmapButtonEx* m_btnNext = nullptr;
    QLabel* m_lblCurPage = nullptr;
    QLabel* m_lblGoto = nullptr;
    LXGUI::LXLineEdit* m_edtGoto = nullptr;
    QLabel* m_lblPage = nullptr;
    PixmapButtonEx* m_btnGoto = nullptr;
};
