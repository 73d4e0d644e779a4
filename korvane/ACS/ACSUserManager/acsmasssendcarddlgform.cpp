#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "View/Common/widgettextfixer.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxswitchbutton.h"

namespace {

// Captions sit right against their fields.
QLabel* NewCaption(QWidget* parent, const char* name, int minWidth, int maxWidth, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumSize(minWidth, height);
    label->setMaximumSize(maxWidth, height);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

LXGUI::LXLineEdit* NewDetailField(QWidget* parent, const char* name)
{
    auto* edit = new LXGUI::LXLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumSize(140, 22);
    edit->setMaximumSize(140, 22);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

void ACSMassSendCardDlgForm::setupUi(QWidget* content)
{
    content->setObjectName(QStringLiteral("ACSMassSendCardDlg"));
    content->resize(656, 510);

    layoutWidget = new QWidget(content);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(QRect(10, 18, 641, 471));
    verticalLayout_3 = new QVBoxLayout(layoutWidget);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);

    gridLayout_3 = new QGridLayout();
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(10);
    gridLayout_3->setContentsMargins(0, 0, 0, 10);

    label = NewCaption(layoutWidget, "label", 70, 700, 22);
    gridLayout_3->addWidget(label, 0, 0);
    cboSendCardType = new Facetta::VoComboBox(layoutWidget);
    cboSendCardType->setObjectName(QStringLiteral("cboSendCardType"));
    cboSendCardType->setFixedSize(180, 22);
    gridLayout_3->addWidget(cboSendCardType, 0, 1);
    gridLayout_3->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2);
    cboSendToType = new Facetta::VoComboBox(layoutWidget);
    cboSendToType->setObjectName(QStringLiteral("cboSendToType"));
    cboSendToType->setFixedSize(180, 22);
    gridLayout_3->addWidget(cboSendToType, 0, 3);
    gridLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    btnStartRead = new Facetta::LXImpPushButton(layoutWidget);
    btnStartRead->setObjectName(QStringLiteral("btnStartRead"));
    btnStartRead->setMinimumSize(60, 24);
    btnStartRead->setMaximumSize(80, 24);
    gridLayout_3->addWidget(btnStartRead, 0, 5);

    lblEnableSearch = NewCaption(layoutWidget, "lblEnableSearch", 70, 170, 22);
    gridLayout_3->addWidget(lblEnableSearch, 1, 0);
    btnEnableSearch = new LXGUI::LXSwitchButton(layoutWidget);
    btnEnableSearch->setObjectName(QStringLiteral("btnEnableSearch"));
    btnEnableSearch->setMaximumSize(100, 180);
    gridLayout_3->addWidget(btnEnableSearch, 1, 1);

    lbSearchKey = NewCaption(layoutWidget, "lbSearchKey", 70, 170, 22);
    gridLayout_3->addWidget(lbSearchKey, 2, 0);
    lineEditSearchKey = new LXGUI::LXLineEdit(layoutWidget);
    lineEditSearchKey->setObjectName(QStringLiteral("lineEditSearchKey"));
    lineEditSearchKey->setMinimumSize(120, 22);
    lineEditSearchKey->setMaximumSize(180, 22);
    gridLayout_3->addWidget(lineEditSearchKey, 2, 1);
    BtnGetInfo = new Facetta::LXImpPushButton(layoutWidget);
    BtnGetInfo->setObjectName(QStringLiteral("BtnGetInfo"));
    BtnGetInfo->setFixedSize(72, 24);
    gridLayout_3->addWidget(BtnGetInfo, 2, 5);
    verticalLayout_3->addLayout(gridLayout_3);

    wdtCards = new QWidget(layoutWidget);
    wdtCards->setObjectName(QStringLiteral("wdtCards"));
    wdtCards->setMaximumHeight(360);
    horizontalLayout_3 = new QHBoxLayout(wdtCards);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(6);
    horizontalLayout_3->setContentsMargins(11, 11, 11, 11);

    wgtFrame = new QWidget(wdtCards);
    wgtFrame->setObjectName(QStringLiteral("wgtFrame"));
    wgtFrame->setMinimumWidth(331);
    verticalLayout = new QVBoxLayout(wgtFrame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    MassSendCardInfoTop = new QWidget(wgtFrame);
    MassSendCardInfoTop->setObjectName(QStringLiteral("MassSendCardInfoTop"));
    MassSendCardInfoTop->setFixedHeight(25);
    horizontalLayout = new QHBoxLayout(MassSendCardInfoTop);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 10, 0);
    horizontalLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    label_7 = NewCaption(MassSendCardInfoTop, "label_7", 60, 120, 22);
    horizontalLayout->addWidget(label_7);
    horizontalLayout->addItem(new QSpacerItem(249, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblNoCardTypePersonCount = new QLabel(MassSendCardInfoTop);
    lblNoCardTypePersonCount->setObjectName(QStringLiteral("lblNoCardTypePersonCount"));
    lblNoCardTypePersonCount->setFixedWidth(130);
    lblNoCardTypePersonCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout->addWidget(lblNoCardTypePersonCount);
    verticalLayout->addWidget(MassSendCardInfoTop);
    tableWidgetPerson = new LXGUI::LXTableView(wgtFrame);
    tableWidgetPerson->setObjectName(QStringLiteral("tableWidgetPerson"));
    tableWidgetPerson->setFixedWidth(328);
    tableWidgetPerson->setMinimumHeight(280);
    tableWidgetPerson->setMaximumHeight(350);
    tableWidgetPerson->setFrameShape(QFrame::NoFrame);
    tableWidgetPerson->setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalLayout->addWidget(tableWidgetPerson);
    horizontalLayout_3->addWidget(wgtFrame);

    wdtDetail = new QWidget(wdtCards);
    wdtDetail->setObjectName(QStringLiteral("wdtDetail"));
    wdtDetail->setFixedWidth(284);
    verticalLayout_2 = new QVBoxLayout(wdtDetail);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(10);
    verticalLayout_2->setContentsMargins(1, 1, 1, 10);
    label_3 = new QLabel(wdtDetail);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setFixedHeight(24);
    label_3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    verticalLayout_2->addWidget(label_3);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(6);
    gridLayout->setVerticalSpacing(10);
    label_4 = NewCaption(wdtDetail, "label_4", 0, QWIDGETSIZE_MAX, 22);
    lineEditID = NewDetailField(wdtDetail, "lineEditID");
    label_5 = NewCaption(wdtDetail, "label_5", 0, QWIDGETSIZE_MAX, 22);
    lineEditName = NewDetailField(wdtDetail, "lineEditName");
    label_6 = NewCaption(wdtDetail, "label_6", 0, QWIDGETSIZE_MAX, 22);
    lineEditCard = NewDetailField(wdtDetail, "lineEditCard");
    lblDep = NewCaption(wdtDetail, "lblDep", 0, QWIDGETSIZE_MAX, 22);
    lineEditDep = NewDetailField(wdtDetail, "lineEditDep");
    label_8 = NewCaption(wdtDetail, "label_8", 0, QWIDGETSIZE_MAX, 22);
    lineEditStartTm = NewDetailField(wdtDetail, "lineEditStartTm");
    label_9 = NewCaption(wdtDetail, "label_9", 0, QWIDGETSIZE_MAX, 22);
    lineEditEndTm = NewDetailField(wdtDetail, "lineEditEndTm");
    const std::pair<QLabel*, LXGUI::LXLineEdit*> rows[] = {
        {label_4, lineEditID},   {label_5, lineEditName},   {label_6, lineEditCard},
        {lblDep, lineEditDep},   {label_8, lineEditStartTm}, {label_9, lineEditEndTm},
    };
    int row = 0;
    for (const auto& pair : rows) {
        gridLayout->addWidget(pair.first, row, 0);
        gridLayout->addWidget(pair.second, row, 1);
        ++row;
    }
    gridLayout->addItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 2);
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnReSend = new LXGUI::LXPushButton(wdtDetail);
    btnReSend->setObjectName(QStringLiteral("btnReSend"));
    horizontalLayout_4->addWidget(btnReSend);
    gridLayout->addLayout(horizontalLayout_4, 6, 0, 1, 2);
    verticalLayout_2->addLayout(gridLayout);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    lblPrompt = new QLabel(wdtDetail);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setMinimumSize(100, 22);
    lblPrompt->setMaximumSize(200, 22);
    lblPrompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    verticalLayout_2->addWidget(lblPrompt);
    horizontalLayout_3->addWidget(wdtDetail);
    verticalLayout_3->addWidget(wdtCards);
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Laid over the form as a pop-up list, so it comes after the layout and is raised above it.
    treeWidgetController = new QTreeWidget(content);
    treeWidgetController->setObjectName(QStringLiteral("treeWidgetController"));
    treeWidgetController->setGeometry(QRect(390, 230, 181, 91));
    treeWidgetController->setColumnCount(1);
    treeWidgetController->headerItem()->setText(0, QStringLiteral("1"));
    treeWidgetController->raise();

    retranslateUi(content);

    QWidget::setTabOrder(cboSendCardType, treeWidgetController);
    QWidget::setTabOrder(treeWidgetController, cboSendToType);
    QWidget::setTabOrder(cboSendToType, btnStartRead);
    QWidget::setTabOrder(btnStartRead, btnEnableSearch);
    QWidget::setTabOrder(btnEnableSearch, lineEditSearchKey);
    QWidget::setTabOrder(lineEditSearchKey, BtnGetInfo);
    QWidget::setTabOrder(BtnGetInfo, tableWidgetPerson);
    QWidget::setTabOrder(tableWidgetPerson, lineEditID);
    QWidget::setTabOrder(lineEditID, lineEditName);
    QWidget::setTabOrder(lineEditName, lineEditCard);
    QWidget::setTabOrder(lineEditCard, lineEditDep);
    QWidget::setTabOrder(lineEditDep, lineEditStartTm);
    QWidget::setTabOrder(lineEditStartTm, lineEditEndTm);
    QWidget::setTabOrder(lineEditEndTm, btnReSend);
}

void ACSMassSendCardDlgForm::retranslateUi(QWidget* content)
{
    content->setWindowTitle(QCoreApplication::translate("ACSMassSendCardDlg", "Mass Send Card"));
    label->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Device:"));
    btnStartRead->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Start Issue Card"));
    // The form's 80 pixels do not hold the text in every font.
    WidgetTextFixer(btnStartRead).FixGrowToSizeHint();
    lblEnableSearch->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Search:"));
    lbSearchKey->setText(QCoreApplication::translate("ACSMassSendCardDlg", "ID/Name:"));
    lineEditSearchKey->setPlaceholderText(QCoreApplication::translate("ACSMassSendCardDlg", "ID/Name"));
    BtnGetInfo->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Get info"));
    label_7->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Card List"));
    lblNoCardTypePersonCount->setText(QCoreApplication::translate("ACSMassSendCardDlg", "The rest:"));
    label_3->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Detailed Info"));
    label_4->setText(QCoreApplication::translate("ACSMassSendCardDlg", "ID:"));
    label_5->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Name:"));
    label_6->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Card No.:"));
    lblDep->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Department:"));
    label_8->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Start Time:"));
    label_9->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Over time:"));
    btnReSend->setText(QCoreApplication::translate("ACSMassSendCardDlg", "Resend"));
}
