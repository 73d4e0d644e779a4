/*
 * Builds the widget tree of the time-zone page and sets its one fixed text. SetupUi creates each
 * widget under the page or one of its children, so Qt's parent ownership deletes them and the form
 * keeps plain pointers. It has to run before anyone reads those pointers, and it calls
 * RetranslateUi as its last step. RetranslateUi may run again later, but it also empties the
 * buttons' texts, so the page has to set them again afterwards.
 */
#include "ACS/ACSAuthorityManager/timezonelistwidgetform.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/timezonespecialdaywidget.h"
#include "ACS/ACSAuthorityManager/timezonewidget.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"

void TimeZoneListWidgetForm::SetupUi(QWidget* page, RightManagerAnalyse* database)
{
    page->setObjectName(QStringLiteral("TimeZoneListWidget"));
    page->resize(638, 1107);
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    widget_2 = new QWidget(page);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setFixedHeight(50);
    barLayout = new QHBoxLayout(widget_2);
    barLayout->setSpacing(10);
    barLayout->setContentsMargins(10, 0, 0, 0);
    QFont buttonFont;
    buttonFont.setPointSize(9);
    // Creates one button of the top bar and appends it, so the order of the calls is the order on
    // screen. It holds the font by reference and must not outlive SetupUi.
    auto barButton = [this, &buttonFont](const char* name) {
        auto* button = new Facetta::LXImpPushButton(widget_2);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(70, 24);
        button->setFont(buttonFont);
        barLayout->addWidget(button);
        return button;
    };
    m_btnAdd = barButton("m_btnAdd");
    m_btnDel = barButton("m_btnDel");
    // Takes all spare width, which keeps the two buttons at the left edge.
    barLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(widget_2);

    // Created without a parent; addLayout at the end of SetupUi puts it under the page's layout.
    bodyLayout = new QHBoxLayout();
    bodyLayout->setSpacing(0);
    m_listTimeZone = new LXGUI::LXTableView(page);
    m_listTimeZone->setObjectName(QStringLiteral("m_listTimeZone"));
    // The library's header draws and reports the tick-all box of column 0.
    m_listTimeZone->setHeader(new LXGUI::LXHeaderView(Qt::Horizontal, m_listTimeZone));
    // The table keeps this width when the page is resized, so the editor side takes up the
    // difference.
    m_listTimeZone->setFixedWidth(300);
    m_listTimeZone->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    bodyLayout->addWidget(m_listTimeZone);

    // Direct child of the page and direct parent of both editors. Another widget level between
    // them would make the editors' parent's parent something other than the page, and Save and
    // Cancel would no longer reach it.
    wgtFrame = new QWidget(page);
    wgtFrame->setObjectName(QStringLiteral("wgtFrame"));
    frameLayout = new QVBoxLayout(wgtFrame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(wgtFrame);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(24);
    auto* headerLayout = new QHBoxLayout(widget);
    headerLayout->setContentsMargins(10, 0, 0, 0);
    m_lblTimeZoneDetails = new QLabel(widget);
    m_lblTimeZoneDetails->setObjectName(QStringLiteral("m_lblTimeZoneDetails"));
    m_lblTimeZoneDetails->setMinimumSize(100, 22);
    m_lblTimeZoneDetails->setMaximumSize(500, 22);
    headerLayout->addWidget(m_lblTimeZoneDetails);
    m_btnNormal = new Facetta::LXImpPushButton(widget);
    m_btnNormal->setObjectName(QStringLiteral("m_btnNormal"));
    headerLayout->addWidget(m_btnNormal);
    m_btnSpecial = new Facetta::LXImpPushButton(widget);
    m_btnSpecial->setObjectName(QStringLiteral("m_btnSpecial"));
    headerLayout->addWidget(m_btnSpecial);
    headerLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frameLayout->addWidget(widget);

    // Both editors sit one below the other in the same layout. The page shows one and hides the
    // other, and a hidden widget takes no room, so the visible one moves up to the header row.
    m_clsTimeZoneInfoShow = new TimeZoneWidget(wgtFrame);
    m_clsTimeZoneInfoShow->setObjectName(QStringLiteral("m_clsTimeZoneInfoShow"));
    m_clsTimeZoneInfoShow->setMinimumHeight(500);
    m_clsTimeZoneInfoShow->setMaximumHeight(1200);
    frameLayout->addWidget(m_clsTimeZoneInfoShow);
    // Only this editor is given the database; the week editor is built without it.
    m_clsTimeZoneSpecialDayInfoShow = new TimeZoneSpecialDayWidget(wgtFrame, database);
    m_clsTimeZoneSpecialDayInfoShow->setObjectName(QStringLiteral("m_clsTimeZoneSpecialDayInfoShow"));
    m_clsTimeZoneSpecialDayInfoShow->setMinimumHeight(500);
    frameLayout->addWidget(m_clsTimeZoneSpecialDayInfoShow);
    // Absorbs the height that the visible editor leaves over.
    frameLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    bodyLayout->addWidget(wgtFrame);
    verticalLayout->addLayout(bodyLayout);
    // Must come after all widgets exist, since it uses the label and the four buttons without a
    // null check.
    RetranslateUi();
}

void TimeZoneListWidgetForm::RetranslateUi()
{
    // The form is no QObject and has no tr(), so the translation context is named explicitly.
    m_lblTimeZoneDetails->setText(QCoreApplication::translate("TimeZoneListWidget", "Timezone Details"));
    // The page sets the buttons' texts.
    for (Facetta::LXImpPushButton* button : {m_btnAdd, m_btnDel, m_btnNormal, m_btnSpecial})
        button->setText(QString());
}
