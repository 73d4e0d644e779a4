/*
 * Builds the anti-passback list page: a bar of fixed height with the Add and Delete buttons in
 * grid row 0, the rules' table in row 1. The widgets get the page or the bar as parent, so Qt
 * deletes them with it, and the form just keeps pointers to them.
 */
#include "ACS/ACSAuthorityManager/antipassbacklistwidgetform.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acslistbuttonbar.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"

void AntiPassBackListWidgetForm::SetupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("AntiPassBackListWidget"));
    gridLayout = new QGridLayout(page);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(50);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(10, 0, 0, 0);
    // Both button pointers are null until this call is handed them, so the tab order at the end
    // has to be set after it.
    AddListAddDeleteButtons(widget, horizontalLayout, m_btnAdd, m_btnDel);
    gridLayout->addWidget(widget, 0, 0);

    m_pAntiPassBackTablelist = new LXGUI::LXTableView(page);
    m_pAntiPassBackTablelist->setObjectName(QStringLiteral("m_pAntiPassBackTablelist"));
    // The library's header draws and reports the check-all box of column 0.
    m_pAntiPassBackTablelist->setHeader(new LXGUI::LXHeaderView(Qt::Horizontal, m_pAntiPassBackTablelist));
    gridLayout->addWidget(m_pAntiPassBackTablelist, 1, 0);

    QWidget::setTabOrder(m_btnAdd, m_btnDel);
}
