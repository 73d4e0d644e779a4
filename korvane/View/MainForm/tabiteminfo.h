#pragma once

class ModuleButton;
class QWidget;

// One tab of a window: its tab button in the title bar and its module page below it.
struct TabItemInfo
{
    bool framed = false;
    int moduleIndex = -1;
    ModuleButton* tabButton = nullptr;
    QWidget* moduleWidget = nullptr;
    int slotX = 0;
};
