// The widgets of the event video and door linkage page, as one form built into the page.

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSLogManager/acseventvideoeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"
#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "RealPlayCtrl/qvideowindow.h"

namespace {
QPushButton* NewHalfButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(91, 26);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

void ACSEventVideoEditor::Form::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ACSEventVideoEditor"));
    page->resize(940, 710);
    page->setWindowTitle(QStringLiteral("Form"));

    horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(10, 10, 10, 10);

    wndDev = new QWidget(page);
    wndDev->setObjectName(QStringLiteral("wndDev"));
    wndDev->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    wndDev->setFixedWidth(200);
    verticalLayout_3 = new QVBoxLayout(wndDev);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_3->addLayout(verticalLayout_2);
    horizontalLayout->addWidget(wndDev);

    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);

    wndSplitWindow = new QVideoWindow(page, 4);
    wndSplitWindow->setObjectName(QStringLiteral("wndSplitWindow"));
    wndSplitWindow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(wndSplitWindow);

    wndSplitBtn = new QWidget(page);
    wndSplitBtn->setObjectName(QStringLiteral("wndSplitBtn"));
    wndSplitBtn->setFixedHeight(30);
    horizontalLayout_2 = new QHBoxLayout(wndSplitBtn);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(2, 0, 10, 0);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnVideo = NewHalfButton(wndSplitBtn, "btnVideo");
    horizontalLayout_2->addWidget(btnVideo);
    btnDoor = NewHalfButton(wndSplitBtn, "btnDoor");
    horizontalLayout_2->addWidget(btnDoor);
    horizontalLayout_2->addItem(new QSpacerItem(732, 14, QSizePolicy::Expanding, QSizePolicy::Minimum));
    wndSplitToolBar = new QSplitControl(wndSplitBtn);
    wndSplitToolBar->setObjectName(QStringLiteral("wndSplitToolBar"));
    wndSplitToolBar->setFixedSize(125, 30);
    horizontalLayout_2->addWidget(wndSplitToolBar);
    verticalLayout->addWidget(wndSplitBtn);

    tableView = new QAlarmVideoView(page);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setFixedHeight(210);
    verticalLayout->addWidget(tableView);

    horizontalLayout->addLayout(verticalLayout);
}
