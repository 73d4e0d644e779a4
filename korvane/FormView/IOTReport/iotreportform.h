#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXComboBox;
class LXDateTimeCalendar;
}
namespace MeridComponent {
class QLineChart;
class TalTableView;
}

// The widgets of the IoT report page, by their object names.
struct IOTReportForm
{
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QWidget* wgtDevTreeCtrl = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* lblTime_2 = nullptr;
    LXGUI::LXComboBox* cmbAccessPoint = nullptr;
    QLabel* lblTime_3 = nullptr;
    LXGUI::LXComboBox* cmbDisplayType = nullptr;
    QLabel* lblStatisticalType_2 = nullptr;
    LXGUI::LXComboBox* cmbType = nullptr;
    QLabel* lblSensorStatus = nullptr;
    LXGUI::LXComboBox* cmbSensorStatus = nullptr;
    QLabel* lblTime = nullptr;
    LXGUI::LXDateTimeCalendar* dateTime = nullptr;
    Facetta::LXImpPushButton* btnQuery = nullptr;
    QWidget* wgtDataShow = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    MeridComponent::QLineChart* lineChart = nullptr;
    MeridComponent::TalTableView* ptvDataTablelist = nullptr;
    QWidget* wgtPic = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QLabel* lblPic = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QWidget* wdtCheckBox_2 = nullptr;
    QGridLayout* gridLayout_6 = nullptr;
    Facetta::LXImpPushButton* btnExport = nullptr;
};
