#include "View/SystemConfig/qsystemconfigview.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

void QSystemConfigView::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("QSystemConfigView"));

    auto* verticalLayout_2 = new QVBoxLayout(form);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(1, 1, 1, 1);

    wndBody = new QWidget(form);
    wndBody->setObjectName(QStringLiteral("wndBody"));
    wndBody->setMinimumWidth(160);
    verticalLayout_2->addWidget(wndBody);

    auto* horizontalLayout_3 = new QHBoxLayout(wndBody);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(10, 10, 10, 5);

    leftWnd = new QWidget(wndBody);
    leftWnd->setObjectName(QStringLiteral("leftWnd"));
    leftWnd->setMinimumWidth(160);
    leftWnd->setAttribute(Qt::WA_StyledBackground, true);
    horizontalLayout_3->addWidget(leftWnd);

    verticalLayout = new QVBoxLayout(leftWnd);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addItem(new QSpacerItem(20, 436, QSizePolicy::Minimum, QSizePolicy::Expanding));

    buttonGroup = new QButtonGroup(form);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->setExclusive(true);

    scrollArea = new QScrollArea(wndBody);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::StyledPanel);
    scrollArea->setLineWidth(0);
    scrollArea->setWidgetResizable(true);
    rightWnd = new QWidget();
    rightWnd->setObjectName(QStringLiteral("rightWnd"));
    rightWnd->setGeometry(0, 0, 616, 631);
    scrollArea->setWidget(rightWnd);
    horizontalLayout_3->addWidget(scrollArea);
}

QPushButton* QSystemConfigView::AddNavigationButton(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text, leftWnd);
    button->setObjectName(objectName);
    button->setMinimumHeight(50);
    button->setMaximumHeight(50);
    if (navigationButtons.isEmpty())
        button->setMinimumWidth(160);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    buttonGroup->addButton(button);
    // Above the spacer, which stays the layout's last item.
    verticalLayout->insertWidget(navigationButtons.size(), button);
    if (navigationButtons.isEmpty())
        button->setChecked(true);
    navigationButtons.append(button);
    return button;
}
