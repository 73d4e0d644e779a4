#pragma once

#include <cstdint>
#include "wkl/dmutex.h"
#include <QString>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPainter;
class PixmapButtonEx;
namespace LXGUI { class LXSwitchButton; }
namespace MeridLogic { struct VideoWallSingleWall_t; }
struct QTTVWALL_INFO;

// One tile of the wall strip: a wall of a decoder or wall controller drawn in miniature, with its name,
// an enable switch, a settings and a delete button. A release on the miniature makes it the page's wall.
class TVThumbNail : public QWidget
{
    Q_OBJECT
public:
    explicit TVThumbNail(QWidget* parent = nullptr);

    void SetWallInfo(int64_t iDevID, int iLayoutID, bool bEnable);
    void SetEnableState(int64_t iDevID, int iLayoutID, bool bEnable);
    bool IsSelected() const;
    void SetSelected(bool bSelected);
    QString GetWallName() const { return m_strWallName; }
    void SetWallName(const QString& strName);
    bool IsWallEnabled() const;
    void SetPlanCount(int iCount) { m_nPlanCount = iCount; }
    int GetPlanCount() const { return m_nPlanCount; }
    void RepaintScreens();
    int64_t GetDevId() const { return m_nDevId; }
    int GetLayoutId() const { return m_nLayoutId; }

    QLabel* ScreenLabel() const { return m_screenSplit; }
    LXGUI::LXSwitchButton* EnableSwitch() const { return m_tvwallEnable; }
    PixmapButtonEx* ModifyButton() const { return m_modify; }
    PixmapButtonEx* DeleteButton() const { return m_deleteTv; }

    // Opens the composition wizard on the wall, turned into the wizard's record; false when the device is
    // not known (nothing is shown then).
    bool OpenCompositionConfig(int64_t iDevID, const MeridLogic::VideoWallSingleWall_t& wall);
    static bool BuildTVWallInfo(int64_t iDevID, const MeridLogic::VideoWallSingleWall_t& wall, QTTVWALL_INFO& info);

signals:
    void SignalTVWallShow(int64_t iDevID, int iLayoutID, QString strVideoWallName);

public slots:
    void OnBtnClicked();
    void OnToolBtnClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawScreens(QPainter& painter);
    void ShowName(const QString& strName);

    int64_t m_nDevId = 0;
    int m_nLayoutId = 0;
    mutable wkl::DMutex m_mutex;
    bool m_bSelected = false;
    QString m_strWallName;
    int m_nPlanCount = 1;

    QGridLayout* gridLayout = nullptr;
    QLabel* m_screenSplit = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* m_tvwallName = nullptr;
    LXGUI::LXSwitchButton* m_tvwallEnable = nullptr;
    PixmapButtonEx* m_modify = nullptr;
    PixmapButtonEx* m_deleteTv = nullptr;
};
