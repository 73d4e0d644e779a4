#pragma once

class QGridLayout;
class QHBoxLayout;
class QWidget;
namespace LXGUI {
class LXPushButton;
}
namespace MeridComponent {
class TalTableView;
}

// The widgets of the failure list: the paged table above a row of buttons.
struct AcsRightDownFailureForm
{
    void SetupUi(QWidget* widget);
    void RetranslateUi();

    QGridLayout* gridLayout = nullptr;
    MeridComponent::TalTableView* m_pFailureTablelist = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    LXGUI::LXPushButton* btnTime = nullptr;
    LXGUI::LXPushButton* btnAgain = nullptr;
    LXGUI::LXPushButton* btnDelete = nullptr;
    LXGUI::LXPushButton* btnClose = nullptr;
};
