#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "meridcomponent/taltableview.h"

namespace {

QPushButton* NewToolButton(QWidget* parent, const char* name, bool fixedPolicy)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    if (fixedPolicy)
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(18, 18);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* NewFixedLabel(QWidget* parent, const char* name, int width, int height, Qt::Alignment align)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(width, height);
    label->setAlignment(align);
    return label;
}

} // namespace

void ACSUserManagerWidgetForm::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ACSUserManagerWidgetDlg"));
    page->resize(1320, 771);

    gridLayout = new QGridLayout(page);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    wgtFrame = new QWidget(page);
    wgtFrame->setObjectName(QStringLiteral("wgtFrame"));
    wgtFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout = new QVBoxLayout(wgtFrame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 0, 1, 0);

    wgtTitle = new QWidget(wgtFrame);
    wgtTitle->setObjectName(QStringLiteral("wgtTitle"));
    wgtTitle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    wgtTitle->setFixedSize(200, 40);
    verticalLayout_2 = new QVBoxLayout(wgtTitle);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(5, 0, 0, 0);
    label = new QLabel(wgtTitle);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setMinimumSize(60, 27);
    label->setMaximumSize(180, 27);
    verticalLayout_2->addWidget(label);
    verticalLayout->addWidget(wgtTitle);

    m_pAcsDepTreeWidget = new AccessControlUI::DepTreeWidget(wgtFrame);
    m_pAcsDepTreeWidget->setObjectName(QStringLiteral("m_pAcsDepTreeWidget"));
    m_pAcsDepTreeWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_pAcsDepTreeWidget->setMinimumSize(200, 0);
    m_pAcsDepTreeWidget->setMaximumSize(200, QWIDGETSIZE_MAX);
    verticalLayout->addWidget(m_pAcsDepTreeWidget);
    gridLayout->addWidget(wgtFrame, 0, 0, 2, 1);

    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(40);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(10, 3, -1, 3);

    m_btnAutoSendCard = NewToolButton(widget, "m_btnAutoSendCard", true);
    m_btnManaualSendCard = NewToolButton(widget, "m_btnManaualSendCard", true);
    m_btnEdit = NewToolButton(widget, "m_btnEdit", true);
    m_btnDelete = NewToolButton(widget, "m_btnDelete", true);
    for (QPushButton* button : {m_btnAutoSendCard, m_btnManaualSendCard, m_btnEdit, m_btnDelete})
        horizontalLayout->addWidget(button);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_btnImport = NewToolButton(widget, "m_btnImport", true);
    m_btnExport = NewToolButton(widget, "m_btnExport", true);
    btnCardType = NewToolButton(widget, "btnCardType", false);
    for (QPushButton* button : {m_btnImport, m_btnExport, btnCardType})
        horizontalLayout->addWidget(button);

    btnException = new AcsExceptionalPromptWidget(widget);
    btnException->setObjectName(QStringLiteral("btnException"));
    btnException->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    btnException->setMinimumSize(60, 38);
    horizontalLayout->addWidget(btnException);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    timelabel = new QLabel(widget);
    timelabel->setObjectName(QStringLiteral("timelabel"));
    timelabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout->addWidget(timelabel);
    endDateTime = new LXGUI::LXDateTimeEdit(widget);
    endDateTime->setObjectName(QStringLiteral("endDateTime"));
    endDateTime->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    endDateTime->setMinimumSize(135, 24);
    endDateTime->setMaximumSize(145, 24);
    endDateTime->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    endDateTime->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    endDateTime->setCalendarPopup(true);
    horizontalLayout->addWidget(endDateTime);

    defaultSearchLabel = NewFixedLabel(widget, "defaultSearchLabel", 50, 24, Qt::AlignRight | Qt::AlignVCenter);
    defaultSearchLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    horizontalLayout->addWidget(defaultSearchLabel);
    lineEditCardNo = new LXGUI::LXLineEdit(widget);
    lineEditCardNo->setObjectName(QStringLiteral("lineEditCardNo"));
    lineEditCardNo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lineEditCardNo->setFixedSize(140, 24);
    lineEditCardNo->setClearButtonEnabled(true);
    horizontalLayout->addWidget(lineEditCardNo);

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    label_11 = NewFixedLabel(widget, "label_11", 60, 24, Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout_3->addWidget(label_11);
    btnHighSearch = new PixmapButtonEx(widget);
    btnHighSearch->setObjectName(QStringLiteral("btnHighSearch"));
    btnHighSearch->setFixedSize(18, 18);
    horizontalLayout_3->addWidget(btnHighSearch);
    horizontalLayout_3->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_btnQuery = new Facetta::LXImpPushButton(widget);
    m_btnQuery->setObjectName(QStringLiteral("m_btnQuery"));
    m_btnQuery->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_btnQuery->setFixedSize(70, 24);
    horizontalLayout_3->addWidget(m_btnQuery);
    horizontalLayout_3->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    btnRestore = new LXGUI::LXPushButton(widget);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnRestore->setFixedSize(70, 24);
    horizontalLayout_3->addWidget(btnRestore);
    horizontalLayout->addLayout(horizontalLayout_3);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(widget, 0, 1);

    m_pPersonTablelist = new MeridComponent::TalTableView(page);
    m_pPersonTablelist->setObjectName(QStringLiteral("m_pPersonTablelist"));
    m_pPersonTablelist->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pPersonTablelist->setMinimumSize(100, 100);
    gridLayout->addWidget(m_pPersonTablelist, 1, 1);
    // Over the empty table while the person store cannot be read: the list is not empty, it is unread.
    lblStoreBusy = new QLabel(page);
    lblStoreBusy->setObjectName(QStringLiteral("lblStoreBusy"));
    lblStoreBusy->setAlignment(Qt::AlignCenter);
    lblStoreBusy->setWordWrap(true);
    lblStoreBusy->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblStoreBusy->hide();
    gridLayout->addWidget(lblStoreBusy, 1, 1);

    QWidget::setTabOrder(lineEditCardNo, m_btnQuery);
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void ACSUserManagerWidgetForm::retranslateUi(QWidget* page)
{
    const char* context = "ACSUserManagerWidgetDlg";
    page->setWindowTitle(QCoreApplication::translate(context, "ACSUserManagerWidgetDlg"));
    label->setText(QCoreApplication::translate(context, "Department List"));
    timelabel->setText(QCoreApplication::translate(context, "Cut-off time:"));
    defaultSearchLabel->setText(QCoreApplication::translate(context, "Num/Name/Card/Cert:"));
    label_11->setText(QCoreApplication::translate(context, "Search:"));
    m_btnQuery->setText(QCoreApplication::translate(context, "Query"));
    btnRestore->setText(QCoreApplication::translate(context, "Restore"));
    lblStoreBusy->setText(QCoreApplication::translate(
        context, "The person store cannot be read now: another program is using it. The list is filled as soon "
                 "as the store can be read."));
}
