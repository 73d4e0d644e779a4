#pragma once

#include <QWidget>

class QScrollArea;

namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXLineEdit;
}

// The result column of the POS search page: a dark list area with paging controls. POS answers are not
// read back yet, so the area stays empty and the controls change nothing.
class POSQueryResultWgt : public QWidget
{
    Q_OBJECT
public:
    explicit POSQueryResultWgt(QWidget* parent = nullptr);

private:
    void SetupUi();

    QWidget* widget = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QWidget* widget_2 = nullptr;
    Facetta::LXImpPushButton* btnPreviousPage = nullptr;
    Facetta::LXImpPushButton* btnNextPage = nullptr;
    LXGUI::LXLineEdit* lineEditPage = nullptr;
    Facetta::LXImpPushButton* btnGoToPage = nullptr;
};
