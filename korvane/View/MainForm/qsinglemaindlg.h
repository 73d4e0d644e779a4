#pragma once

#include "View/Common/qdlgskin.h"

class AlarmWidget;
class ModuleButton;
class QTalToolBar;

// The client's top-level window: a frameless skinned dialog with the title bar and tab strip along its
// top edge and the module pages below it, one visible at a time. Created and closed by QContainManager.
class QSingleMainDlg : public QDlgSkin
{
    Q_OBJECT
public:
    enum ResizeZone { ZoneOutside = 0, ZoneTopLeft, ZoneBottomRight, ZoneBottomLeft, ZoneTopRight, ZoneTop,
                      ZoneBottom, ZoneLeft, ZoneRight, ZoneInside };

    explicit QSingleMainDlg(bool maximized, QWidget* parent = nullptr);
    ~QSingleMainDlg() override;

    int AddTab(int moduleIndex, QWidget* widget, ModuleButton* button, bool framed, int position);
    int RemoveTab(ModuleButton* button, bool close);
    void RecordLayout(int wndIndex);
    void RestoreShowState();
    void checkCurrentDir();
    static void DestroyStaticImage();

    QTalToolBar* GetToolBar() const { return m_toolBar; }
    AlarmWidget* GetAlarmWidget() const { return m_alarmWidget; }
    int GetShowState() const { return showState; }
    int GetResizeZone() const { return resizeZone; }
    // The border zone of a point in window coordinates, for a window of this size.
    static int ZoneAt(const QPoint& p, const QSize& size);
    // The page geometry of a tab for this window size.
    QRect PageGeometry(bool framed) const;

signals:
    void sgnCloseWindow(QSingleMainDlg* window);

public slots:
    void OnCloseWindow();
    void ShowUI();
    void OnOpenUserGuide();

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetResizeCursor(int zone);
    void UpdateZone(const QPoint& pos);
    void TrackResize();
    void ApplyPageGeometry(QWidget* page, bool framed);
    bool IsMainWindow() const;
    static int BandHeight();

    QTalToolBar* m_toolBar = nullptr;
    bool m_pressed = false;
    QPoint m_pressOffset;
    QPoint m_bottomRightOffset;
    int resizeZone = ZoneOutside;
    int m_dirTimerId = 0;
    AlarmWidget* m_alarmWidget = nullptr;
    int showState = 0;
};
