/*
 * Builds the page's widgets in one pass and leaves pointers to them in the struct for the page to
 * use. The page's layout stacks a bar of fixed height over the table. SetupUi must run before any
 * of the pointers is used, as they are null until then.
 */
#include "ACS/ACSAuthorityManager/remotechecklistwidgetform.h"

#include <QFont>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acslistbuttonbar.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"

void RemoteCheckListWidgetForm::SetupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("RemoteCheckListWidget"));
    page->resize(1007, 788);
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // No spacing or margins: at the initial height of 788 the bar takes 50 and the table the
    // remaining 738.
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(50);
    barLayout = new QHBoxLayout(widget);
    barLayout->setSpacing(10);
    barLayout->setContentsMargins(10, 0, 10, 0);
    // The two button members are set nowhere else in SetupUi, and the call needs the bar's layout
    // to exist already.
    AddListAddDeleteButtons(widget, barLayout, m_btnAdd, m_btnDel);
    verticalLayout->addWidget(widget);

    m_pRemoteCheckTablelist = new LXGUI::LXTableView(page);
    m_pRemoteCheckTablelist->setObjectName(QStringLiteral("m_pRemoteCheckTablelist"));
    // The header draws the check-all box of the check column.
    m_pRemoteCheckTablelist->setHeader(new LXGUI::LXHeaderView(Qt::Horizontal, m_pRemoteCheckTablelist));
    verticalLayout->addWidget(m_pRemoteCheckTablelist);
}
