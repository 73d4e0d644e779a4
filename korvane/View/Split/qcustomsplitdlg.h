#pragma once

#include <QWidget>

#include "View/splitinfo.h"
#include "lxgui/lxcustomdialog.h"

class CWndSplitConfig;
class QEditSplitControl;
class QLabel;

namespace LXGUI {
class LXSpinBox;
}

// A wide thumbnail of the custom layout dialog: the layout and its window count.
class QThumbSplitButton : public QWidget
{
    Q_OBJECT
public:
    explicit QThumbSplitButton(QWidget* parent = nullptr);

    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    void SetSplitInfo(const SplitInfo_t& info);
    void SetWndCount(int count);
    QString CountText() const;
    QEditSplitControl* Grid() const { return m_grid; }

signals:
    void sgnClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QEditSplitControl* m_grid = nullptr;
    QLabel* m_countLabel = nullptr;
    bool m_selected = false;
};

// "Custom Layout": the operator edits the twelve custom split templates on working copies; OK writes them
// into the split store and WndSplit.xml and tells the host which template was selected.
class QCustomSplitDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplates = 12;

    QCustomSplitDlg(CWndSplitConfig* store, QWidget* parent = nullptr);
    ~QCustomSplitDlg() override;

    int SelectedIndex() const { return m_selectedIndex; }
    QThumbSplitButton* Thumbnail(int customIndex) const;
    QEditSplitControl* Editor() const { return m_editor; }
    LXGUI::LXSpinBox* RowSpin() const { return m_spinRow; }
    LXGUI::LXSpinBox* ColSpin() const { return m_spinCol; }
    // Opens the dialog on the template of a custom split index (100 to 111 with a button); other values
    // leave the 4-window template selected.
    void SelectByIndex(int customIndex);

public slots:
    void OnSplit_1();
    void OnSplit_4();
    void OnSplit_6();
    void OnSplit_8();
    void OnSplit_9();
    void OnSplit_13();
    void OnSplit_16();
    void OnSplit_20();
    void OnSplit_25();
    void OnSplit_36();
    void OnSplit_49();
    void OnSplit_64();
    void OnOK();
    void OnCancel();
    void OnRowChanged(int nRow);
    void OnColChanged(int nCol);
    void OnSplitCountChanged(int nCount);

signals:
    void sgnOnCustomSplit(int nIndex);
    void sgnOnOK(int nIndex);

private:
    void SetupUi();
    void LoadCustomSplits(const SplitInfo_t* splits, int count);
    void SelectSplit(QThumbSplitButton* button, int customIndex, bool keepEditor);
    void ShowSelectSplit();
    void OpenTemplate(int slot);
    void ConnectSpins(bool on);

    CWndSplitConfig* m_store = nullptr;
    SplitInfo_t m_working[kTemplates];
    QThumbSplitButton* m_thumbs[kTemplates] = {};
    QThumbSplitButton* m_selectedThumb = nullptr;
    int m_selectedIndex = 101;
    int m_rows = 1;
    int m_cols = 1;
    LXGUI::LXSpinBox* m_spinRow = nullptr;
    LXGUI::LXSpinBox* m_spinCol = nullptr;
    QEditSplitControl* m_editor = nullptr;
};
