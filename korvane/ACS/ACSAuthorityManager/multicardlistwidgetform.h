#pragma once

class MultiCardDetailWidget;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class RightManagerAnalyse;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXTableView;
}

// The widgets of the multi-card page. Two panels lie over the page, which has no layout of its own: the
// manager (Add, Delete and the user-group button over the rules' table beside the groups view) and the
// reminder that covers it while no user group exists.
struct MultiCardListWidgetForm
{
    // The groups view reads its groups from rights.
    void SetupUi(QWidget* page, RightManagerAnalyse* rights);

    QWidget* wdtManager = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    Facetta::LXImpPushButton* m_btnAdd = nullptr;
    Facetta::LXImpPushButton* m_btnDel = nullptr;
    Facetta::LXImpPushButton* btnUserGroup = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    LXGUI::LXTableView* m_pMultiCardTablelist = nullptr;
    MultiCardDetailWidget* m_clsMultiCardInfoShow = nullptr;

    QWidget* wdtRemind = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wdgDiableParent = nullptr;
    QGridLayout* gridLayout = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    Facetta::LXImpPushButton* btnAddUserGroup = nullptr;
    QWidget* wdtDirection = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* wdtDirectionPic = nullptr;
    QLabel* RemindInfo = nullptr;

private:
    void SetupManager(QWidget* page, RightManagerAnalyse* rights);
    void SetupReminder(QWidget* page);
};
