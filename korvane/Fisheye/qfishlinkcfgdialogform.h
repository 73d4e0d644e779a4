#pragma once

#include "MasterSlave/qspviewwidget.h"

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class PixmapButtonEx;
class QRealPlayCtrl;
namespace LXGUI {
class LXComboBox;
class LXPushButton;
class LXSlider;
}

// The widget tree of the fisheye linkage configuration dialog: the fisheye video on the left, a stack of the
// plan page (0) and the calibration page (1) on the right, a red hint line below. It only builds and
// captions the widgets; the dialog gives them their looks and behaviour. Every widget belongs to its Qt
// parent.
class QFishLinkCFGDialogForm
{
public:
    // The fisheye video plays through the components given.
    void setupUi(QWidget* top, const QSpViewWidget::Components& components);
    // Captions in the dialog's translation context; run once, by setupUi.
    void retranslateUi(QWidget* top);

    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QSpViewWidget* m_pWidget = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    QWidget* page = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QFrame* frame_2 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label_2 = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QSpacerItem* verticalSpacer_2 = nullptr;

    QWidget* page_2 = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QFrame* frame_colorframe = nullptr;
    LXGUI::LXComboBox* comboBox = nullptr;
    PixmapButtonEx* toolButton = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    LXGUI::LXPushButton* pushButton = nullptr;
    QRealPlayCtrl* widget_ptzview = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QWidget* widget_2 = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    PixmapButtonEx* pushButton_ptz_1 = nullptr;
    PixmapButtonEx* pushButton_ptz_2 = nullptr;
    PixmapButtonEx* pushButton_ptz_3 = nullptr;
    PixmapButtonEx* pushButton_ptz_4 = nullptr;
    PixmapButtonEx* pushButton_ptz_5 = nullptr;
    PixmapButtonEx* pushButton_ptz_6 = nullptr;
    PixmapButtonEx* pushButton_ptz_7 = nullptr;
    PixmapButtonEx* pushButton_ptz_8 = nullptr;
    QVBoxLayout* verticalLayout_7 = nullptr;
    QLabel* label_5 = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QLabel* label_6 = nullptr;
    LXGUI::LXSlider* horizontalSlider = nullptr;
    QLabel* label_7 = nullptr;
    QHBoxLayout* horizontalLayout_9 = nullptr;
    PixmapButtonEx* pushButton_5 = nullptr;
    PixmapButtonEx* pushButton_2 = nullptr;
    QSpacerItem* horizontalSpacer_2 = nullptr;
    QTableWidget* tableWidget = nullptr;

    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
};
