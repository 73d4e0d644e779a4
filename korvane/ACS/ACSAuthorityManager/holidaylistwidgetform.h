#pragma once

class HolidayWidget;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXTableView;
}

// The widgets of the holiday page: Add and Delete on a bar on top, the holidays' table on the left and the
// editor under its title on the right.
struct HolidayListWidgetForm
{
    void SetupUi(QWidget* widget);
    void RetranslateUi();

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wgtBar = nullptr;
    QHBoxLayout* barLayout = nullptr;
    Facetta::LXImpPushButton* m_btnAdd = nullptr;
    Facetta::LXImpPushButton* m_btnDel = nullptr;
    QHBoxLayout* bodyLayout = nullptr;
    LXGUI::LXTableView* m_listHoliday = nullptr;
    QWidget* wgtFrame = nullptr;
    QVBoxLayout* frameLayout = nullptr;
    QWidget* wgtTitle = nullptr;
    QLabel* lblHolidayInfo = nullptr;
    HolidayWidget* m_clsHolidayInfoShow = nullptr;
};
