#pragma once

#include "MasterSlave/qspviewwidget.h"

class PixmapButtonEx;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QRealPlayCtrl;
class QSpacerItem;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXCheckBox;
class LXComboBox;
class LXLineEdit;
class LXPushButton;
class LXSlider;
} // namespace LXGUI

namespace Ui {

// The form of the master-slave calibration dialogs: the master's video on the left; on the right a stack of
// the plan page (speed-dome rows, track configuration) and the calibration page (speed-dome video, PTZ
// buttons, step slider, point row, point table); a red message line across the bottom. It only builds and
// captions the widgets: every one belongs to its Qt parent, the dialog gives them their logic. Several
// dialogs share the form, each translating it in its own class's context.
class QMasterSlaveCfgDlgComm
{
public:
    QGridLayout* gridLayout_3 = nullptr;
    QSpViewWidget* m_pWidget = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    // Plan page.
    QWidget* page = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QFrame* frame_2 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label_2 = nullptr;
    QWidget* widget = nullptr;
    QGridLayout* gridLayout_6 = nullptr;
    QWidget* widget_3 = nullptr;
    QFrame* frame_3 = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_13 = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QLabel* label_14 = nullptr;
    LXGUI::LXLineEdit* lineEdit_expectMul = nullptr;
    QLabel* label_15 = nullptr;
    LXGUI::LXLineEdit* lineEdit_engleX = nullptr;
    QLabel* label_16 = nullptr;
    LXGUI::LXLineEdit* lineEdit_engleY = nullptr;
    QLabel* label_8 = nullptr;
    LXGUI::LXLineEdit* lineEdit_minTime = nullptr;
    QLabel* label_10 = nullptr;
    LXGUI::LXLineEdit* lineEdit_maxTime = nullptr;
    QLabel* label_11 = nullptr;
    QLabel* label_4 = nullptr;
    LXGUI::LXCheckBox* checkBox_Idle = nullptr;
    LXGUI::LXLineEdit* lineEdit_IdleTime = nullptr;
    QLabel* label_12 = nullptr;
    QLabel* label_17 = nullptr;
    QLabel* label_18 = nullptr;
    QLabel* label_19 = nullptr;
    // Empty here: the dialog puts the master's row and one row per speed dome into it.
    QGridLayout* gridLayout = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    LXGUI::LXPushButton* pushButton_priority = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;

    // Calibration page.
    QWidget* page_2 = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QFrame* frame_colorframe = nullptr;
    LXGUI::LXComboBox* comboBox = nullptr;
    PixmapButtonEx* toolButton = nullptr;
    QSpacerItem* horizontalSpacer_2 = nullptr;
    PixmapButtonEx* pushButton = nullptr;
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
    QLabel* label_9 = nullptr;
    LXGUI::LXComboBox* comboBox_Preset = nullptr;
    PixmapButtonEx* pushButton_prev = nullptr;
    QLabel* label_index = nullptr;
    PixmapButtonEx* pushButton_next = nullptr;
    QSpacerItem* horizontalSpacer_3 = nullptr;
    PixmapButtonEx* pushButton_confirm = nullptr;
    QTableWidget* tableWidget = nullptr;

    // Message line.
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;

    // Builds the form into the top widget (the dialog's central widget), once. context is the dialog's
    // translation context, and the top widget's object name when it has none yet. The master's pane plays
    // through the given components.
    void setupUi(QWidget* top, const QSpViewWidget::Components& components, const char* context);
    // Sets every caption through the context. Only setupUi calls it: the captions stay as first
    // translated when the language changes later.
    void retranslateUi(const char* context);

private:
    void SetupPlanPage();
    void SetupTrackGrid();
    void SetupCalibrationPage();
};

} // namespace Ui
