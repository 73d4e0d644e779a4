#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace AccessControlUI {
class CentralizeTreeWidget;
}

// The widgets of the centralized group selector: the controller tree on the left, the add button over a
// scrolling column of small groups on the right.
struct CentralizeGroupSelectWidgetForm
{
    void SetupUi(QWidget* widget);
    void RetranslateUi(QWidget* widget);

    QGridLayout* gridLayout = nullptr;
    QWidget* wgtFrame = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* wgtTitle = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QLabel* lblUnSelectPoint = nullptr;
    AccessControlUI::CentralizeTreeWidget* DeviceTreeWidget = nullptr;
    QWidget* wgtGroups = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QWidget* wgtAddGroup = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* wdtSmallGroups = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QWidget* wdtGroups = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
};
