#pragma once

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace Ui {

// The version page's form: captions on the left, their values on the right.
class versionInfo
{
public:
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QVBoxLayout* verticalLayout_1 = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* labelSerial = nullptr;
    QLabel* labelDevType = nullptr;
    QLabel* labelChannels = nullptr;
    QLabel* labelVersion = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

} // namespace Ui
