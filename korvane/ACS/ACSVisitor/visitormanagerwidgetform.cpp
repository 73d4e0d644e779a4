#include "ACS/ACSVisitor/visitormanagerwidgetform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vonoimppushbutton.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "meridcomponent/taltableview.h"

namespace {

QPushButton* NewToolButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(18, 18);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The two labels of the search bar's left edge: right to left, text at the right.
QLabel* NewBarLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumSize(60, 30);
    label->setMaximumSize(80, 30);
    label->setLayoutDirection(Qt::RightToLeft);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

LXGUI::LXDateTimeEdit* NewVisitTimeEdit(QWidget* parent, const char* name, int maxWidth)
{
    auto* edit = new LXGUI::LXDateTimeEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumSize(140, 30);
    edit->setMaximumSize(maxWidth, 30);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    edit->setCalendarPopup(true);
    return edit;
}

template <typename Button>
Button* NewPanelButton(QWidget* parent, const char* name)
{
    auto* button = new Button(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(60, 24);
    return button;
}

} // namespace

void VisitorManagerWidgetForm::setupUi(QWidget* page, const ACSServices& services)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("VisitorManagerWidget"));
    page->resize(1238, 771);

    gridLayout = new QGridLayout(page);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(1, 0, -1, 0);

    // --- detail panel ---
    wgtFrame = new QWidget(page);
    wgtFrame->setObjectName(QStringLiteral("wgtFrame"));
    wgtFrame->setMaximumWidth(490);
    verticalLayout = new QVBoxLayout(wgtFrame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    wgtTitle = new QWidget(wgtFrame);
    wgtTitle->setObjectName(QStringLiteral("wgtTitle"));
    wgtTitle->setMinimumSize(200, 40);
    wgtTitle->setMaximumSize(2000, 40);
    verticalLayout_2 = new QVBoxLayout(wgtTitle);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(5, 0, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelDetailTitle = new QLabel(wgtTitle);
    labelDetailTitle->setObjectName(QStringLiteral("labelDetailTitle"));
    labelDetailTitle->setMinimumSize(60, 27);
    labelDetailTitle->setMaximumSize(280, 27);
    horizontalLayout->addWidget(labelDetailTitle);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout);
    verticalLayout->addWidget(wgtTitle);

    VisitorDetailWidget = new VisitorDetailInfoWidget(services, wgtFrame);
    VisitorDetailWidget->setObjectName(QStringLiteral("VisitorDetailWidget"));
    VisitorDetailWidget->setMinimumSize(490, 489);
    verticalLayout->addWidget(VisitorDetailWidget);

    widgetBtn = new QWidget(wgtFrame);
    widgetBtn->setObjectName(QStringLiteral("widgetBtn"));
    widgetBtn->setMinimumSize(200, 40);
    widgetBtn->setMaximumSize(2000, 80);
    horizontalLayout_2 = new QHBoxLayout(widgetBtn);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    horizontalLayout_2->setContentsMargins(0, 10, 0, 20);
    horizontalLayout_2->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnEdit = NewPanelButton<LXGUI::LXPushButton>(widgetBtn, "btnEdit");
    btnOK = NewPanelButton<LXGUI::LXPushButton>(widgetBtn, "btnOK");
    btnCancel = NewPanelButton<Facetta::VoNoImpPushButton>(widgetBtn, "btnCancel");
    horizontalLayout_2->addWidget(btnEdit);
    horizontalLayout_2->addWidget(btnOK);
    horizontalLayout_2->addWidget(btnCancel);
    verticalLayout->addWidget(widgetBtn);
    gridLayout->addWidget(wgtFrame, 0, 2, 2, 1);

    // --- visitor table ---
    m_pPersonTablelist = new MeridComponent::TalTableView(page);
    m_pPersonTablelist->setObjectName(QStringLiteral("m_pPersonTablelist"));
    m_pPersonTablelist->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pPersonTablelist->setMinimumSize(100, 100);
    gridLayout->addWidget(m_pPersonTablelist, 1, 1);

    // --- tool and search bar ---
    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    horizontalLayout_6->setSpacing(0);
    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setHorizontalSpacing(10);
    gridLayout_2->setVerticalSpacing(0);

    m_btnAutoSendCard = NewToolButton(page, "m_btnAutoSendCard");
    m_btnManaualSendCard = NewToolButton(page, "m_btnManaualSendCard");
    m_btnEdit = NewToolButton(page, "m_btnEdit");
    m_btnEdit->setMinimumSize(18, 18);
    m_btnDelete = NewToolButton(page, "m_btnDelete");
    m_btnImport = NewToolButton(page, "m_btnImport");
    m_btnExport = NewToolButton(page, "m_btnExport");
    btnCardType = NewToolButton(page, "btnCardType");
    btnASHDeviceSet = NewToolButton(page, "btnASHDeviceSet");
    int column = 0;
    for (QPushButton* button : {m_btnAutoSendCard, m_btnManaualSendCard, m_btnEdit, m_btnDelete, m_btnImport,
                                m_btnExport, btnCardType, btnASHDeviceSet})
        gridLayout_2->addWidget(button, 0, column++);
    gridLayout_2->addItem(new QSpacerItem(30, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 8);

    timelabel_2 = NewBarLabel(page, "timelabel_2");
    gridLayout_2->addWidget(timelabel_2, 0, 9);
    lineEditCardNo = new LXGUI::LXLineEdit(page);
    lineEditCardNo->setObjectName(QStringLiteral("lineEditCardNo"));
    lineEditCardNo->setFixedSize(140, 30);
    gridLayout_2->addWidget(lineEditCardNo, 0, 10);

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    label_11 = new QLabel(page);
    label_11->setObjectName(QStringLiteral("label_11"));
    label_11->setMinimumSize(50, 30);
    label_11->setMaximumSize(70, 30);
    label_11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout_3->addWidget(label_11);
    btnHighSearch = new PixmapButtonEx(page);
    btnHighSearch->setObjectName(QStringLiteral("btnHighSearch"));
    btnHighSearch->setFixedSize(18, 18);
    horizontalLayout_3->addWidget(btnHighSearch);
    horizontalLayout_3->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_btnQuery = new Facetta::LXImpPushButton(page);
    m_btnQuery->setObjectName(QStringLiteral("m_btnQuery"));
    m_btnQuery->setFixedSize(70, 24);
    horizontalLayout_3->addWidget(m_btnQuery);
    horizontalLayout_3->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    gridLayout_2->addLayout(horizontalLayout_3, 0, 11);

    timelabel = NewBarLabel(page, "timelabel");
    gridLayout_2->addWidget(timelabel, 1, 9);
    visitStartDateTime = NewVisitTimeEdit(page, "visitStartDateTime", 140);
    gridLayout_2->addWidget(visitStartDateTime, 1, 10);
    visitEndDateTime = NewVisitTimeEdit(page, "visitEndDateTime", 150);
    gridLayout_2->addWidget(visitEndDateTime, 1, 11);
    horizontalLayout_6->addLayout(gridLayout_2);
    gridLayout->addLayout(horizontalLayout_6, 0, 1);

    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void VisitorManagerWidgetForm::retranslateUi(QWidget* page)
{
    const char* context = "VisitorManagerWidget";
    page->setWindowTitle(QCoreApplication::translate(context, "VisitorManagerWidget"));
    labelDetailTitle->setText(QCoreApplication::translate(context, "Visitor Detail"));
    btnEdit->setText(QCoreApplication::translate(context, "Edit"));
    btnOK->setText(QCoreApplication::translate(context, "Ok"));
    btnCancel->setText(QCoreApplication::translate(context, "Cancel"));
    label_11->setText(QCoreApplication::translate(context, "Search:"));
    m_btnQuery->setText(QCoreApplication::translate(context, "Query"));
    timelabel->setText(QCoreApplication::translate(context, "Visit time:"));
}
