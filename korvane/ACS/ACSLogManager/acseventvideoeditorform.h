#pragma once

class QAlarmVideoView;
class QHBoxLayout;
class QPushButton;
class QSplitControl;
class QVBoxLayout;
class QVideoWindow;
class QWidget;

#include "ACS/ACSLogManager/acseventvideoeditor.h"

// The widgets of the event video and door linkage page, built in code; the page owns it.
struct ACSEventVideoEditor::Form
{
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* wndDev = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QVideoWindow* wndSplitWindow = nullptr;
    QWidget* wndSplitBtn = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* btnVideo = nullptr;
    QPushButton* btnDoor = nullptr;
    QSplitControl* wndSplitToolBar = nullptr;
    QAlarmVideoView* tableView = nullptr;

    void setupUi(QWidget* page);
};
