#include "ACS/ACSAuthorityManager/multicardlistwidgetform.h"

#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acslistbuttonbar.h"
#include "ACS/ACSAuthorityManager/multicarddetailwidget.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"

namespace {
QString Text(const char* text)
{
    return QCoreApplication::translate("MultiCardListWidget", text);
}
} // namespace

void MultiCardListWidgetForm::SetupUi(QWidget* page, RightManagerAnalyse* rights)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("MultiCardListWidget"));
    page->resize(665, 482);
    page->setWindowTitle(QStringLiteral("MultiCardListWidget"));
    SetupManager(page, rights);
    SetupReminder(page);
    QWidget::setTabOrder(m_btnAdd, m_btnDel);
    QWidget::setTabOrder(m_btnDel, btnUserGroup);
}

void MultiCardListWidgetForm::SetupManager(QWidget* page, RightManagerAnalyse* rights)
{
    wdtManager = new QWidget(page);
    wdtManager->setObjectName(QStringLiteral("wdtManager"));
    verticalLayout_2 = new QVBoxLayout(wdtManager);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(1, 0, 0, 0);

    widget = new QWidget(wdtManager);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(50);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(10, 0, 10, 0);
    AddListAddDeleteButtons(widget, horizontalLayout, m_btnAdd, m_btnDel);
    btnUserGroup = new Facetta::LXImpPushButton(widget);
    btnUserGroup->setObjectName(QStringLiteral("btnUserGroup"));
    btnUserGroup->setMinimumSize(90, 24);
    btnUserGroup->setMaximumSize(150, 24);
    btnUserGroup->setText(Text("UserGroupManager"));
    horizontalLayout->addWidget(btnUserGroup);
    verticalLayout_2->addWidget(widget);

    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(6);
    m_pMultiCardTablelist = new LXGUI::LXTableView(wdtManager);
    m_pMultiCardTablelist->setObjectName(QStringLiteral("m_pMultiCardTablelist"));
    // The header draws the check-all box of the check column.
    m_pMultiCardTablelist->setHeader(new LXGUI::LXHeaderView(Qt::Horizontal, m_pMultiCardTablelist));
    horizontalLayout_4->addWidget(m_pMultiCardTablelist);
    m_clsMultiCardInfoShow = new MultiCardDetailWidget(rights, wdtManager);
    m_clsMultiCardInfoShow->setObjectName(QStringLiteral("m_clsMultiCardInfoShow"));
    m_clsMultiCardInfoShow->setFixedWidth(450);
    m_clsMultiCardInfoShow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    horizontalLayout_4->addWidget(m_clsMultiCardInfoShow);
    verticalLayout_2->addLayout(horizontalLayout_4);
}

void MultiCardListWidgetForm::SetupReminder(QWidget* page)
{
    wdtRemind = new QWidget(page);
    wdtRemind->setObjectName(QStringLiteral("wdtRemind"));
    verticalLayout = new QVBoxLayout(wdtRemind);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    wdgDiableParent = new QWidget(wdtRemind);
    wdgDiableParent->setObjectName(QStringLiteral("wdgDiableParent"));
    wdgDiableParent->setAutoFillBackground(false);
    gridLayout = new QGridLayout(wdgDiableParent);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    gridLayout->addItem(new QSpacerItem(343, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);

    gridLayout_5 = new QGridLayout();
    gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));
    gridLayout_5->setSpacing(0);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(6);
    horizontalLayout_3->setContentsMargins(0, 0, 10, 0);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnAddUserGroup = new Facetta::LXImpPushButton(wdgDiableParent);
    btnAddUserGroup->setObjectName(QStringLiteral("btnAddUserGroup"));
    btnAddUserGroup->setMinimumSize(100, 24);
    horizontalLayout_3->addWidget(btnAddUserGroup);
    gridLayout_5->addLayout(horizontalLayout_3, 0, 0);

    wdtDirection = new QWidget(wdgDiableParent);
    wdtDirection->setObjectName(QStringLiteral("wdtDirection"));
    wdtDirection->setMinimumSize(100, 120);
    wdtDirection->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_2 = new QHBoxLayout(wdtDirection);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    wdtDirectionPic = new QWidget(wdtDirection);
    wdtDirectionPic->setObjectName(QStringLiteral("wdtDirectionPic"));
    wdtDirectionPic->setMinimumWidth(100);
    horizontalLayout_2->addWidget(wdtDirectionPic);
    gridLayout_5->addWidget(wdtDirection, 1, 0);

    RemindInfo = new QLabel(wdgDiableParent);
    RemindInfo->setObjectName(QStringLiteral("RemindInfo"));
    RemindInfo->setMinimumWidth(300);
    QFont remindFont(QStringLiteral("宋体"));
    remindFont.setPointSize(24);
    RemindInfo->setFont(remindFont);
    RemindInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RemindInfo->setWordWrap(true);
    RemindInfo->setScaledContents(false);
    RemindInfo->setText(Text("No User Group Find.Please add user group first!"));
    gridLayout_5->addWidget(RemindInfo, 2, 0, 1, 2);

    gridLayout->addLayout(gridLayout_5, 0, 2);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
    verticalLayout->addWidget(wdgDiableParent);
}
