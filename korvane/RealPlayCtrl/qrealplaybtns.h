#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class PixmapButtonEx;
class QLabel;
class QMouseEvent;

// The strip of small picture buttons over the top edge of a video window, with the window's title on the
// left. Its window area moves it to the window it serves; the bar only shows buttons, reports presses and
// displays states: which buttons a window shows and what a press does is decided by the control and the
// page. Button ids 0 to 42 are the button types the area's listeners receive.
class QRealPlayBtns : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BtnCount = 43;
    static constexpr int BarHeight = 20;

    // parent is the window area: the PTZ direction buttons (20 to 27) are its children.
    explicit QRealPlayBtns(QWidget* parent);
    ~QRealPlayBtns() override;

    void ShowBar();
    void HideBar();
    // Shows exactly the listed ids that are buttons (0 to 42), in that order from the left; the list keeps
    // the others too. Nothing is shown for a null list.
    void SetShowBtns(const int* ids, int count);
    const std::vector<int>& GetShowBtns() const { return m_vecShowBtns; }
    // -1 for a window outside 0 to 63 (the bar stays where it was); else 0.
    int MoveToWnd(const QPoint& topLeft, int width, int wnd);
    int GetWnd() const { return m_iWnd; }
    // The title, cut with "..." to the room the buttons leave; -1 without a title label.
    int SetTitle(const QString& text);
    QString GetTitle() const { return m_strTitle; }
    QLabel* GetTitleLabel() const { return m_pTitle; }
    // On (first picture set) or off (second set) for any id 0 to 42, shown or not.
    void SetBtnState(int id, bool on);
    // The listed shown ids go to their off set and take enable.
    void EnableBtns(bool enable, const int* ids, int count);
    // Every shown button takes enable; with mode 0 or below the close button (6) stays enabled.
    void SetAllBtnsEnabled(bool enable, void* unused, int mode);
    // Every shown button not listed takes enable; the last shown button always stays enabled.
    void EnableBtnsExcept(bool enable, const int* ids, int count);
    // While false the bar neither shows nor hides itself.
    void SetBarEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsBarEnabled() const { return m_bEnabled; }
    // The button of an id; null outside 0 to 42.
    PixmapButtonEx* GetBtn(int id) const;

public slots:
    void OnBtnClicked(QMouseEvent* event);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static bool IsBtnId(int id) { return id >= 0 && id < BtnCount; }
    void LoadPictures();
    void LayoutBtns();
    bool IsShown(int id) const;
    // Sets the label from the stored title for the label's present width.
    void ApplyTitle();

    std::vector<int> m_vecShowBtns;
    QLabel* m_pTitle = nullptr;
    PixmapButtonEx* m_pBtns[BtnCount] = {};
    int m_iWnd = 0;
    QString m_strTitle;
    bool m_bEnabled = true;
};
