#include "ACS/ACSAuthorityManager/holidaylistwidgetform.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/holidaywidget.h"
#include "ACS/ACSAuthorityManager/acslistbuttonbar.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"

void HolidayListWidgetForm::SetupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("HolidayListWidget"));
    widget->resize(1007, 788);
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    wgtBar = new QWidget(widget);
    wgtBar->setObjectName(QStringLiteral("wgtBar"));
    wgtBar->setFixedHeight(50);
    barLayout = new QHBoxLayout(wgtBar);
    barLayout->setSpacing(10);
    barLayout->setContentsMargins(10, 0, 0, 0);
    AddListAddDeleteButtons(wgtBar, barLayout, m_btnAdd, m_btnDel);
    verticalLayout->addWidget(wgtBar);

    bodyLayout = new QHBoxLayout();
    bodyLayout->setSpacing(0);
    m_listHoliday = new LXGUI::LXTableView(widget);
    m_listHoliday->setObjectName(QStringLiteral("m_listHoliday"));
    // The library's header draws and reports the tick-all box of column 0.
    m_listHoliday->setHeader(new LXGUI::LXHeaderView(Qt::Horizontal, m_listHoliday));
    m_listHoliday->setFixedWidth(300);
    m_listHoliday->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    bodyLayout->addWidget(m_listHoliday);

    wgtFrame = new QWidget(widget);
    wgtFrame->setObjectName(QStringLiteral("wgtFrame"));
    frameLayout = new QVBoxLayout(wgtFrame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    wgtTitle = new QWidget(wgtFrame);
    wgtTitle->setObjectName(QStringLiteral("wgtTitle"));
    wgtTitle->setFixedHeight(24);
    auto* titleLayout = new QHBoxLayout(wgtTitle);
    titleLayout->setContentsMargins(10, 0, 0, 0);
    lblHolidayInfo = new QLabel(wgtTitle);
    lblHolidayInfo->setObjectName(QStringLiteral("lblHolidayInfo"));
    lblHolidayInfo->setMinimumSize(100, 22);
    lblHolidayInfo->setMaximumSize(150, 22);
    titleLayout->addWidget(lblHolidayInfo);
    titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frameLayout->addWidget(wgtTitle);
    // The editor finds the page as its parent's parent.
    m_clsHolidayInfoShow = new HolidayWidget(wgtFrame);
    m_clsHolidayInfoShow->setObjectName(QStringLiteral("m_clsHolidayInfoShow"));
    m_clsHolidayInfoShow->setMinimumHeight(600);
    m_clsHolidayInfoShow->setMaximumHeight(1200);
    frameLayout->addWidget(m_clsHolidayInfoShow);
    frameLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    bodyLayout->addWidget(wgtFrame);
    verticalLayout->addLayout(bodyLayout);
    RetranslateUi();
}

void HolidayListWidgetForm::RetranslateUi()
{
    lblHolidayInfo->setText(QCoreApplication::translate("HolidayListWidget", "Holiday Details"));
    m_btnAdd->setText(QString());
    m_btnDel->setText(QString());
}
