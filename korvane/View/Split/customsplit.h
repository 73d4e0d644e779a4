#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include "View/splitinfo.h"

class CWndSplitConfig;
class PixmapButtonEx;
class QEditSplitControl;
class QLabel;

// One thumbnail of the split-mode popup: draws a layout through a grid in thumbnail mode.
class CustomSplitButton : public QWidget
{
    Q_OBJECT
public:
    explicit CustomSplitButton(QWidget* parent = nullptr);

    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    void SetSplitInfo(const SplitInfo_t& info);
    QEditSplitControl* Grid() const { return m_grid; }

signals:
    void sgnClicked();
    void sgnEnter();
    void sgnLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QEditSplitControl* m_grid = nullptr;
    bool m_selected = false;
};

// One favourite position of the popup (the favourite type p, 0 to 8).
struct LikeSplitItem_t
{
    CustomSplitButton* normalButton = nullptr;
    PixmapButtonEx* notLikeMark = nullptr;
    PixmapButtonEx* likeMark = nullptr;
    CustomSplitButton* customButton = nullptr;
    int likeType = 0;
    bool liked = false;
};

// The split-mode popup of a video area: the nine normal layouts with favourite marks, the nine custom
// templates and an edit button. It applies nothing itself; the host learns the operator's choice by signal.
class CustomSplit : public QWidget
{
    Q_OBJECT
public:
    // Shows the pop-up above the right end of a tool bar, kept on the desktop.
    void PopUpAbove(QWidget* bar);
    // Opens the custom layout editor on the selected template; a layout chosen there goes to onCustomSplit.
    void EditCustomLayouts(QWidget* parent, const std::function<void(int)>& onCustomSplit);
    // The same over a given split store; with selectChosen the chosen layout becomes the popup's selection.
    void EditCustomLayouts(CWndSplitConfig* store, QWidget* parent, const std::function<void(int)>& onCustomSplit,
                           bool selectChosen);
    static constexpr int kPositions = 9;

    explicit CustomSplit(QWidget* parent = nullptr);
    ~CustomSplit() override;

    int GetSelectIndex() const { return m_customIndex; }
    int GetNormalSplitIndex() const { return m_normalIndex; }
    void SetNormalSplitMode(int splitIndex);
    void RefreshLikeMarks(bool emitSignal);
    static int GetWindowCount(int likeType);
    // The split index of a position (favourite type) and back; -1 when there is none.
    static int SplitIndexOfPosition(int position);
    static int PositionOfSplitIndex(int splitIndex);

    CustomSplitButton* NormalButton(int position) const { return m_items.at(position).normalButton; }
    CustomSplitButton* CustomButton(int position) const { return m_items.at(position).customButton; }
    const LikeSplitItem_t& Item(int position) const { return m_items.at(position); }
    PixmapButtonEx* EditButton() const { return m_editButton; }

public slots:
    void SetSelectIndex(int nIndex);
    void OnOKSplit(int nIndex);

signals:
    void SignalNormalSplit(int iSplit);
    void SignalCustomSplit(int iSplit);
    void SignalEditSplit();
    void SignalLikeSplit(int likeType, int windowCount);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private slots:
    // One per normal thumbnail of N windows: selects it and asks for N windows.
    void OnBtnSplit_1Clicked();
    void OnBtnSplit_4Clicked();
    void OnBtnSplit_6Clicked();
    void OnBtnSplit_8Clicked();
    void OnBtnSplit_9Clicked();
    void OnBtnSplit_16Clicked();
    void OnBtnSplit_25Clicked();
    void OnBtnSplit_36Clicked();
    void OnBtnSplit_64Clicked();
    // One per custom thumbnail: selects it and asks for its template.
    void OnSplit_1();
    void OnSplit_4();
    void OnSplit_6();
    void OnSplit_8();
    void OnSplit_9();
    void OnSplit_16();
    void OnSplit_25();
    void OnSplit_36();
    void OnSplit_64();
    void OnLike();
    void OnBtnEnter();
    void OnBtnLeave();

private:
    void SetupUi();
    void SelectNormal(int position);
    void SelectCustom(int position);
    void OnNormalClicked(int position);
    void OnCustomClicked(int position);
    void LoadCustomThumbnails();
    int ItemOfButton(QObject* button, bool* normal) const;
    void RestartTimer(int& timerId);

    CWndSplitConfig* m_store = nullptr;
    SplitInfo_t m_local[12];
    QList<LikeSplitItem_t> m_items;
    PixmapButtonEx* m_editButton = nullptr;
    CustomSplitButton* m_selectedCustom = nullptr;
    int m_customIndex = -1;
    CustomSplitButton* m_selectedNormal = nullptr;
    int m_normalIndex = -1;
    int m_normalTimer = 0;
    int m_customTimer = 0;
};

// Puts a newly liked window count into the next of the tool bar's three favourite slots and the settings.
// False when the count is already a favourite.
bool RememberLikeSplit(int (&likes)[3], int& nextSlot, int likeType, int windowCount);
