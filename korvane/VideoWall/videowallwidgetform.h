#pragma once

class QButtonGroup;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QChnlView1;
class QToolButton;
class QVBoxLayout;
class QWidget;
class QRealPlayCtrl;
class PTZLeftBarWidget;

class FavoriteTreeCtrl;
class VideoWallOperateWidget;
class VideoWallThumbnailWidget;
namespace MeridComponent {
class GroupTreeCtrl;
class RegionTreeCtrl;
}

// The widget tree of the video-wall page. Panels whose own classes live in other parts of the page (wall
// and plan thumbnail strips, favourites tree, PTZ panel, source table) are held by their base kind here;
// each takes its final class where that class is built.
class VideoWallWidgetForm
{
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QHBoxLayout* horizontalLayout_7 = nullptr;
    QWidget* wgtLeftBar = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* btnTree = nullptr;
    MeridComponent::GroupTreeCtrl* wgtGroupTree = nullptr;
    MeridComponent::RegionTreeCtrl* wgtRegionTree = nullptr;
    QPushButton* btnFavorite = nullptr;
    FavoriteTreeCtrl* wgtFavorite = nullptr;
    QWidget* wgtExpanding = nullptr;
    QPushButton* btnPTZ = nullptr;
    PTZLeftBarWidget* wgtPTZ = nullptr;
    QPushButton* btnPreview = nullptr;
    QRealPlayCtrl* wgtPreview = nullptr;

    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* wgtUpBar = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QWidget* wgtShowVideoWall = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QWidget* wgtWallLogo = nullptr;
    QPushButton* btnVideoWall = nullptr;
    QWidget* wgtShowPlan = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QFrame* lineWall = nullptr;
    QLabel* wgtPlanLogo = nullptr;
    QPushButton* btnPlan = nullptr;
    QFrame* linePlan = nullptr;
    QToolButton* btnSavePlan = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QToolButton* pConfigRotationBtn = nullptr;
    QToolButton* pRotationControlBtn = nullptr;

    QWidget* wgtNail = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    VideoWallThumbnailWidget* wgtVideoConfig = nullptr;
    class PlanThumbnailWidget* wgtPlan = nullptr;

    VideoWallOperateWidget* pTVWallOperateWnd = nullptr;

    QWidget* widget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QPushButton* btnShowWindowInfo = nullptr;
    QWidget* m_screenCtrlWidget = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QToolButton* pLayout1Btn = nullptr;
    QToolButton* pLayout4Btn = nullptr;
    QToolButton* pLayout6Btn = nullptr;
    QToolButton* pLayout8Btn = nullptr;
    QToolButton* pLayout9Btn = nullptr;
    QToolButton* pLayout16Btn = nullptr;
    QToolButton* pLayoutMxNBtn = nullptr;
    QToolButton* pScreenSwitchBtn = nullptr;
    QToolButton* pReloadTVWallBtn = nullptr;
    QToolButton* pCycleWindowBtn = nullptr;
    QToolButton* pDeleteWindowBtn = nullptr;
    QToolButton* pLayoutClearBtn = nullptr;
    QToolButton* pMultiSelectBtn = nullptr;
    QToolButton* btnShowNum = nullptr;
    QToolButton* btnSupportMove = nullptr;

    QChnlView1* m_pCameraSourceView = nullptr;
};
