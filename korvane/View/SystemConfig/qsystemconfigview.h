#pragma once

#include <QList>

class QButtonGroup;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The form of the system configuration dialog: the navigation column on the left and the scrolling page
// column on the right. The dialog adds one navigation button per page it shows.
class QSystemConfigView
{
public:
    void SetupUi(QWidget* form);
    // A checkable navigation button, appended below the others and above the spacer.
    QPushButton* AddNavigationButton(const QString& objectName, const QString& text);

    QWidget* wndBody = nullptr;
    QWidget* leftWnd = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* rightWnd = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    QList<QPushButton*> navigationButtons;
};
