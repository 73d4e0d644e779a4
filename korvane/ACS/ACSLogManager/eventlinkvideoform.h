#pragma once

class EventPersonInfo;
class PixmapButtonEx;
class QGridLayout;
class QHBoxLayout;
class QRealPlayCtrl;
class QSpacerItem;
class QVBoxLayout;
class QWidget;
struct EventLinkVideoServices;
namespace Facetta {
class LXImpPushButton;
}

namespace Ui {

// The widgets of the access event pop-up: the video area on the left, the person panel, the five
// person buttons and the action buttons on the right. The pointers do not own: the widgets are
// children of the host.
class EventLinkVideo
{
public:
    // Builds the form into the host once; the person panel asks the services about devices and persons.
    void setupUi(QWidget* host, const EventLinkVideoServices& services);
    void retranslateUi(QWidget* host);

    QGridLayout* gridLayout = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QRealPlayCtrl* wgtRealPlayCtrl = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    EventPersonInfo* wgtEventPersonInfo = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    PixmapButtonEx* m_btn0 = nullptr;
    PixmapButtonEx* m_btn1 = nullptr;
    PixmapButtonEx* m_btn2 = nullptr;
    PixmapButtonEx* m_btn3 = nullptr;
    PixmapButtonEx* m_btn4 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_10 = nullptr;
    Facetta::LXImpPushButton* m_btnPrevious = nullptr;
    Facetta::LXImpPushButton* m_btnOpenVideo = nullptr;
    Facetta::LXImpPushButton* m_btnOk = nullptr;
    Facetta::LXImpPushButton* m_btnOpen = nullptr;
    Facetta::LXImpPushButton* m_btnNext = nullptr;
};

} // namespace Ui
