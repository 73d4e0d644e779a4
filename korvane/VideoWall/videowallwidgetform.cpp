#include "VideoWall/videowallwidgetform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "VideoWall/ptzleftbarwidget.h"
#include "VideoWall/planthumbnailwidget.h"
#include "VideoWall/favoritetreectrl.h"
#include "VideoWall/qchnlview1.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"

namespace {

constexpr int kMaxSize = 16777215;

void FixHeight(QWidget* widget, int height)
{
    widget->setMinimumHeight(height);
    widget->setMaximumHeight(height);
}

QPushButton* BarButton(QWidget* parent, const char* name, int height, bool checked)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FixHeight(button, height);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(true);
    button->setChecked(checked);
    return button;
}

QFrame* VerticalLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FixHeight(line, 32);
    return line;
}

QPushButton* HeaderButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(120, 32);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QToolButton* ToolButton(QWidget* parent, QBoxLayout* layout, const char* name, bool checkable = false)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(checkable);
    button->setEnabled(false);
    layout->addWidget(button);
    return button;
}

} // namespace

void VideoWallWidgetForm::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("VideoWallWidget"));
    page->resize(1158, 795);

    horizontalLayout_7 = new QHBoxLayout(page);
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    horizontalLayout_7->setSpacing(0);
    horizontalLayout_7->setContentsMargins(0, 0, 0, 0);

    // Left bar: device tree, favourites, PTZ panel and preview, each under its switch button.
    wgtLeftBar = new QWidget(page);
    wgtLeftBar->setObjectName(QStringLiteral("wgtLeftBar"));
    wgtLeftBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    wgtLeftBar->setMinimumWidth(200);
    wgtLeftBar->setMaximumWidth(200);
    verticalLayout = new QVBoxLayout(wgtLeftBar);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    btnTree = BarButton(wgtLeftBar, "btnTree", 40, true);
    verticalLayout->addWidget(btnTree);
    wgtGroupTree = new MeridComponent::GroupTreeCtrl(wgtLeftBar);
    wgtGroupTree->setObjectName(QStringLiteral("wgtGroupTree"));
    wgtGroupTree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    wgtGroupTree->setLayoutDirection(Qt::LeftToRight);
    verticalLayout->addWidget(wgtGroupTree);
    wgtRegionTree = new MeridComponent::RegionTreeCtrl(wgtLeftBar);
    wgtRegionTree->setObjectName(QStringLiteral("wgtRegionTree"));
    wgtRegionTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    wgtRegionTree->setLayoutDirection(Qt::LeftToRight);
    verticalLayout->addWidget(wgtRegionTree);
    btnFavorite = BarButton(wgtLeftBar, "btnFavorite", 40, false);
    btnFavorite->setMaximumHeight(kMaxSize);
    verticalLayout->addWidget(btnFavorite);
    wgtFavorite = new FavoriteTreeCtrl(wgtLeftBar);
    wgtFavorite->setObjectName(QStringLiteral("wgtFavorite"));
    verticalLayout->addWidget(wgtFavorite);
    wgtExpanding = new QWidget(wgtLeftBar);
    wgtExpanding->setObjectName(QStringLiteral("wgtExpanding"));
    wgtExpanding->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(wgtExpanding);
    btnPTZ = BarButton(wgtLeftBar, "btnPTZ", 40, false);
    verticalLayout->addWidget(btnPTZ);
    wgtPTZ = new PTZLeftBarWidget(wgtLeftBar);
    wgtPTZ->setObjectName(QStringLiteral("wgtPTZ"));
    wgtPTZ->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout->addWidget(wgtPTZ);
    btnPreview = BarButton(wgtLeftBar, "btnPreview", 40, false);
    verticalLayout->addWidget(btnPreview);
    wgtPreview = new QRealPlayCtrl(wgtLeftBar);
    wgtPreview->setObjectName(QStringLiteral("wgtPreview"));
    wgtPreview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FixHeight(wgtPreview, 165);
    verticalLayout->addWidget(wgtPreview);
    horizontalLayout_7->addWidget(wgtLeftBar);

    verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);

    // Upper bar: wall and plan pop-up buttons, plan saving, plan tour.
    wgtUpBar = new QWidget(page);
    wgtUpBar->setObjectName(QStringLiteral("wgtUpBar"));
    wgtUpBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FixHeight(wgtUpBar, 40);
    horizontalLayout_6 = new QHBoxLayout(wgtUpBar);
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    horizontalLayout_6->setSpacing(0);
    horizontalLayout_6->setContentsMargins(0, 0, 18, 0);

    wgtShowVideoWall = new QWidget(wgtUpBar);
    wgtShowVideoWall->setObjectName(QStringLiteral("wgtShowVideoWall"));
    horizontalLayout_4 = new QHBoxLayout(wgtShowVideoWall);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4->addItem(new QSpacerItem(18, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    wgtWallLogo = new QWidget(wgtShowVideoWall);
    wgtWallLogo->setObjectName(QStringLiteral("wgtWallLogo"));
    wgtWallLogo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    wgtWallLogo->setFixedSize(16, 16);
    horizontalLayout_4->addWidget(wgtWallLogo);
    btnVideoWall = HeaderButton(wgtShowVideoWall, "btnVideoWall");
    horizontalLayout_4->addWidget(btnVideoWall);
    horizontalLayout_6->addWidget(wgtShowVideoWall);

    wgtShowPlan = new QWidget(wgtUpBar);
    wgtShowPlan->setObjectName(QStringLiteral("wgtShowPlan"));
    horizontalLayout_2 = new QHBoxLayout(wgtShowPlan);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    lineWall = VerticalLine(wgtShowPlan, "lineWall");
    horizontalLayout_2->addWidget(lineWall);
    horizontalLayout_2->addItem(new QSpacerItem(18, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    wgtPlanLogo = new QLabel(wgtShowPlan);
    wgtPlanLogo->setObjectName(QStringLiteral("wgtPlanLogo"));
    wgtPlanLogo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    wgtPlanLogo->setFixedSize(16, 16);
    horizontalLayout_2->addWidget(wgtPlanLogo);
    btnPlan = HeaderButton(wgtShowPlan, "btnPlan");
    btnPlan->setEnabled(false);
    horizontalLayout_2->addWidget(btnPlan);
    horizontalLayout_6->addWidget(wgtShowPlan);

    linePlan = VerticalLine(wgtUpBar, "linePlan");
    horizontalLayout_6->addWidget(linePlan);
    horizontalLayout_6->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    btnSavePlan = ToolButton(wgtUpBar, horizontalLayout_6, "btnSavePlan");
    horizontalLayout_6->addItem(new QSpacerItem(258, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(10);
    pConfigRotationBtn = ToolButton(wgtUpBar, horizontalLayout_5, "pConfigRotationBtn");
    pRotationControlBtn = ToolButton(wgtUpBar, horizontalLayout_5, "pRotationControlBtn", true);
    pRotationControlBtn->setMinimumSize(0, 0);
    horizontalLayout_6->addLayout(horizontalLayout_5);
    verticalLayout_3->addWidget(wgtUpBar);

    // Thumbnail pop-up: the wall strip or the plan strip.
    wgtNail = new QWidget(page);
    wgtNail->setObjectName(QStringLiteral("wgtNail"));
    wgtNail->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FixHeight(wgtNail, 150);
    verticalLayout_4 = new QVBoxLayout(wgtNail);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    wgtVideoConfig = new VideoWallThumbnailWidget(wgtNail);
    wgtVideoConfig->setObjectName(QStringLiteral("wgtVideoConfig"));
    wgtVideoConfig->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FixHeight(wgtVideoConfig, 150);
    verticalLayout_4->addWidget(wgtVideoConfig);
    wgtPlan = new PlanThumbnailWidget(wgtNail);
    wgtPlan->setObjectName(QStringLiteral("wgtPlan"));
    wgtPlan->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FixHeight(wgtPlan, 150);
    verticalLayout_4->addWidget(wgtPlan);
    verticalLayout_3->addWidget(wgtNail);

    pTVWallOperateWnd = new VideoWallOperateWidget(page);
    pTVWallOperateWnd->setObjectName(QStringLiteral("pTVWallOperateWnd"));
    pTVWallOperateWnd->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout_3->addWidget(pTVWallOperateWnd);

    // Bottom bar: the source table's switch and the screen and window commands.
    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FixHeight(widget, 50);
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addItem(new QSpacerItem(20, 13, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    btnShowWindowInfo = new QPushButton(widget);
    btnShowWindowInfo->setObjectName(QStringLiteral("btnShowWindowInfo"));
    btnShowWindowInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    btnShowWindowInfo->setMinimumSize(120, 24);
    btnShowWindowInfo->setMaximumSize(1500, 24);
    btnShowWindowInfo->setFocusPolicy(Qt::NoFocus);
    btnShowWindowInfo->setCheckable(true);
    btnShowWindowInfo->setChecked(true);
    gridLayout->addWidget(btnShowWindowInfo, 1, 0);
    m_screenCtrlWidget = new QWidget(widget);
    m_screenCtrlWidget->setObjectName(QStringLiteral("m_screenCtrlWidget"));
    m_screenCtrlWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FixHeight(m_screenCtrlWidget, 50);
    horizontalLayout_3 = new QHBoxLayout(m_screenCtrlWidget);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(10);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_3->addItem(new QSpacerItem(40, 19, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pLayout1Btn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pLayout1Btn");
    pLayout1Btn->setMinimumSize(20, 20);
    pLayout4Btn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pLayout4Btn");
    pLayout6Btn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pLayout6Btn");
    pLayout8Btn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pLayout8Btn");
    pLayout9Btn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pLayout9Btn");
    pLayout16Btn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pLayout16Btn");
    pLayoutMxNBtn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pLayoutMxNBtn");
    horizontalLayout_3->addItem(new QSpacerItem(42, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    pScreenSwitchBtn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pScreenSwitchBtn");
    pReloadTVWallBtn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pReloadTVWallBtn");
    pCycleWindowBtn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pCycleWindowBtn", true);
    pDeleteWindowBtn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pDeleteWindowBtn");
    pLayoutClearBtn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pLayoutClearBtn");
    pLayoutClearBtn->setMinimumSize(20, 20);
    pMultiSelectBtn = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "pMultiSelectBtn", true);
    btnShowNum = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "btnShowNum", true);
    btnSupportMove = ToolButton(m_screenCtrlWidget, horizontalLayout_3, "btnSupportMove", true);
    btnSupportMove->setEnabled(true);
    horizontalLayout_3->addItem(new QSpacerItem(40, 19, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(m_screenCtrlWidget, 0, 1, 2, 1);
    verticalLayout_3->addWidget(widget);

    m_pCameraSourceView = new QChnlView1(page);
    m_pCameraSourceView->setObjectName(QStringLiteral("m_pCameraSourceView"));
    m_pCameraSourceView->setMinimumSize(1, 150);
    m_pCameraSourceView->setMaximumHeight(150);
    verticalLayout_3->addWidget(m_pCameraSourceView);

    horizontalLayout_7->addLayout(verticalLayout_3);

    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void VideoWallWidgetForm::retranslateUi(QWidget* page)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("VideoWallWidget", text); };
    page->setWindowTitle(QStringLiteral("VideoWallWidget"));
    btnTree->setText(tr("Device Tree"));
    btnFavorite->setText(tr("Favorite"));
    btnPTZ->setText(tr("PTZ"));
    btnPreview->setText(tr("Preview"));
    btnVideoWall->setText(QString());
    wgtPlanLogo->setText(QString());
    btnPlan->setText(QString());
    btnSavePlan->setToolTip(tr("Save Task"));
    pConfigRotationBtn->setText(QString());
    pConfigRotationBtn->setToolTip(tr("Rotation Configure"));
    pRotationControlBtn->setText(QString());
    btnShowWindowInfo->setText(tr("Window Detail"));
    const struct { QToolButton* button; const char* tip; } layouts[] = {
        {pLayout1Btn, QT_TRANSLATE_NOOP("VideoWallWidget", "One Window")},
        {pLayout4Btn, QT_TRANSLATE_NOOP("VideoWallWidget", "Four Windows")},
        {pLayout6Btn, QT_TRANSLATE_NOOP("VideoWallWidget", "Six Windows")},
        {pLayout8Btn, QT_TRANSLATE_NOOP("VideoWallWidget", "Eight Windows")},
        {pLayout9Btn, QT_TRANSLATE_NOOP("VideoWallWidget", "Nine Windows")},
        {pLayout16Btn, QT_TRANSLATE_NOOP("VideoWallWidget", "Sixteen Windows")},
        {pLayoutMxNBtn, QT_TRANSLATE_NOOP("VideoWallWidget", "Custom Windows")},
    };
    for (const auto& entry : layouts) {
        entry.button->setText(QString());
        entry.button->setToolTip(tr(entry.tip));
    }
    pScreenSwitchBtn->setToolTip(tr("Screen Switch "));
    pReloadTVWallBtn->setToolTip(tr("Refresh"));
    pDeleteWindowBtn->setToolTip(tr("Delete Selected Windows"));
    pLayoutClearBtn->setToolTip(tr("Clear All Windows"));
    pMultiSelectBtn->setText(QString());
    pMultiSelectBtn->setToolTip(QString());
    btnShowNum->setText(QString());
    btnShowNum->setToolTip(QString());
    btnSupportMove->setText(QString());
    btnSupportMove->setToolTip(tr("Roam"));
}
