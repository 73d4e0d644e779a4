#pragma once

class ACSUserSelectWidget;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace Facetta {
class LXLineEditEx;
}
namespace MeridModel {
class ACSUserDataManager;
}

// The widgets of the user-group editor: the name row over the person picker.
struct MultiCardUserGroupEditWidgetForm
{
    void SetupUi(QWidget* widget, MeridModel::ACSUserDataManager* personStore);

    QVBoxLayout* verticalLayout_5 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* lbMultiCardUserGroupName = nullptr;
    Facetta::LXLineEditEx* lineMultiCardUserGroupName = nullptr;
    ACSUserSelectWidget* wdtSelectUser = nullptr;
};
