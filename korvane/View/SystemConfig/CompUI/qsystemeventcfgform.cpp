#include "View/SystemConfig/CompUI/qsystemeventcfgform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"

namespace {

QSpacerItem* Spacer(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

LXGUI::LXCheckBox* CheckBox(QWidget* parent, const char* name)
{
    auto* box = new LXGUI::LXCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

LXGUI::LXComboBox* ComboBox(QWidget* parent, const char* name)
{
    auto* combo = new LXGUI::LXComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setMinimumHeight(24);
    combo->setMaximumHeight(24);
    return combo;
}

QLabel* Label(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

LXGUI::LXLineEdit* LineEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new LXGUI::LXLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumHeight(24);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// The small picture buttons: their look comes from the style sheet.
QPushButton* IconButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(18, 18);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton* DeleteButton(QWidget* parent, const char* name)
{
    QPushButton* button = IconButton(parent, name);
    button->setProperty("bDelete", true);
    return button;
}

} // namespace

void QSystemEventCfgForm::SetupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("QSystemEventCfg"));
    page->resize(434, 586);

    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    // Loop and global sound.
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(10);
    chkLoop = CheckBox(page, "chkLoop");
    gridLayout->addWidget(chkLoop, 0, 0);
    gridLayout->addItem(Spacer(40, 20), 0, 1);
    chkGlobalWav = CheckBox(page, "chkGlobalWav");
    gridLayout->addWidget(chkGlobalWav, 1, 0);
    gridLayout->addItem(Spacer(40, 20), 1, 1);
    verticalLayout->addLayout(gridLayout);

    // The event group and its kind lists.
    comboCotainer = new QWidget(page);
    comboCotainer->setObjectName(QStringLiteral("comboCotainer"));
    comboCotainer->setMinimumHeight(24);
    comboCotainer->setMaximumHeight(24);
    horizontalLayout = new QHBoxLayout(comboCotainer);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    comboEventClass = ComboBox(comboCotainer, "comboEventClass");
    comboEventChannel = ComboBox(comboCotainer, "comboEventChannel");
    comboEventAlarm = ComboBox(comboCotainer, "comboEventAlarm");
    comboEventDevice = ComboBox(comboCotainer, "comboEventDevice");
    comboTHMEventDevice = ComboBox(comboCotainer, "comboTHMEventDevice");
    for (QWidget* combo : {static_cast<QWidget*>(comboEventClass), static_cast<QWidget*>(comboEventChannel),
                           static_cast<QWidget*>(comboEventAlarm), static_cast<QWidget*>(comboEventDevice),
                           static_cast<QWidget*>(comboTHMEventDevice)})
        horizontalLayout->addWidget(combo);
    horizontalLayout->addItem(Spacer(40, 20));
    verticalLayout->addWidget(comboCotainer);

    // The wave file of the chosen kind.
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout_2->addWidget(label);
    wndWavs = new QWidget(page);
    wndWavs->setObjectName(QStringLiteral("wndWavs"));
    wndWavs->setMinimumWidth(300);
    horizontalLayout_2->addWidget(wndWavs);
    btnWav = IconButton(page, "btnWav");
    horizontalLayout_2->addWidget(btnWav);
    horizontalLayout_2->addItem(Spacer(40, 20));
    verticalLayout->addLayout(horizontalLayout_2);

    // Mail.
    chkSMTP = CheckBox(page, "chkSMTP");
    chkSMTP->setChecked(true);
    verticalLayout->addWidget(chkSMTP);

    wndSMTP = new QWidget(page);
    wndSMTP->setObjectName(QStringLiteral("wndSMTP"));
    gridLayout_2 = new QGridLayout(wndSMTP);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(10);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);

    label_2 = Label(wndSMTP, "label_2");
    edtServer = LineEdit(wndSMTP, "edtServer", 64);
    gridLayout_2->addWidget(label_2, 0, 0);
    gridLayout_2->addWidget(edtServer, 0, 1);
    gridLayout_2->addItem(Spacer(165, 20), 0, 2);

    label_3 = Label(wndSMTP, "label_3");
    edtPort = LineEdit(wndSMTP, "edtPort", 0);
    gridLayout_2->addWidget(label_3, 1, 0);
    gridLayout_2->addWidget(edtPort, 1, 1);
    gridLayout_2->addItem(Spacer(165, 20), 1, 2);

    label_4 = Label(wndSMTP, "label_4");
    edtUser = LineEdit(wndSMTP, "edtUser", 64);
    gridLayout_2->addWidget(label_4, 2, 0);
    gridLayout_2->addWidget(edtUser, 2, 1);
    gridLayout_2->addItem(Spacer(165, 20), 2, 2);

    label_5 = Label(wndSMTP, "label_5");
    edtPwd = LineEdit(wndSMTP, "edtPwd", 32);
    edtPwd->setEchoMode(QLineEdit::Password);
    gridLayout_2->addWidget(label_5, 3, 0);
    gridLayout_2->addWidget(edtPwd, 3, 1);
    gridLayout_2->addItem(Spacer(165, 20), 3, 2);

    label_6 = Label(wndSMTP, "label_6");
    edtSender = LineEdit(wndSMTP, "edtSender", 64);
    gridLayout_2->addWidget(label_6, 4, 0);
    gridLayout_2->addWidget(edtSender, 4, 1);
    gridLayout_2->addItem(Spacer(150, 20), 4, 2);

    label_7 = Label(wndSMTP, "label_7");
    edtReciver1 = LineEdit(wndSMTP, "edtReciver1", 64);
    btnAdd = IconButton(wndSMTP, "btnAdd");
    gridLayout_2->addWidget(label_7, 5, 0);
    gridLayout_2->addWidget(edtReciver1, 5, 1);
    gridLayout_2->addWidget(btnAdd, 5, 2, Qt::AlignLeft);

    edtReciver2 = LineEdit(wndSMTP, "edtReciver2", 64);
    edtReciver3 = LineEdit(wndSMTP, "edtReciver3", 64);
    edtReciver4 = LineEdit(wndSMTP, "edtReciver4", 64);
    edtReciver5 = LineEdit(wndSMTP, "edtReciver5", 64);
    btnDel1 = DeleteButton(wndSMTP, "btnDel1");
    btnDel2 = DeleteButton(wndSMTP, "btnDel2");
    btnDel3 = DeleteButton(wndSMTP, "btnDel3");
    btnDel4 = DeleteButton(wndSMTP, "btnDel4");
    LXGUI::LXLineEdit* const rows[] = {edtReciver2, edtReciver3, edtReciver4, edtReciver5};
    QPushButton* const deletes[] = {btnDel1, btnDel2, btnDel3, btnDel4};
    for (int i = 0; i < 4; ++i) {
        gridLayout_2->addWidget(rows[i], 6 + i, 1);
        gridLayout_2->addWidget(deletes[i], 6 + i, 2, Qt::AlignLeft);
    }

    label_8 = Label(wndSMTP, "label_8");
    cmbEncryptStyle = ComboBox(wndSMTP, "cmbEncryptStyle");
    gridLayout_2->addWidget(label_8, 10, 0);
    gridLayout_2->addWidget(cmbEncryptStyle, 10, 1);
    gridLayout_2->addItem(Spacer(165, 20), 10, 2);

    label_9 = Label(wndSMTP, "label_9");
    edtInterval = LineEdit(wndSMTP, "edtInterval", 64);
    label_10 = new QLabel(wndSMTP);
    label_10->setObjectName(QStringLiteral("label_10"));
    gridLayout_2->addWidget(label_9, 11, 0);
    gridLayout_2->addWidget(edtInterval, 11, 1);
    gridLayout_2->addWidget(label_10, 11, 2);

    widget = new QWidget(wndSMTP);
    widget->setObjectName(QStringLiteral("widget"));
    horizontalLayout_3 = new QHBoxLayout(widget);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    btnTest = new LXGUI::LXPushButton(widget);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    btnTest->setMinimumSize(70, 24);
    btnTest->setMaximumHeight(24);
    horizontalLayout_3->addWidget(btnTest);
    horizontalLayout_3->addItem(Spacer(346, 20));
    gridLayout_2->addWidget(widget, 12, 0, 1, 3);

    verticalLayout->addWidget(wndSMTP);

    QWidget::setTabOrder(edtServer, edtPort);
    QWidget::setTabOrder(edtPort, edtUser);
    QWidget::setTabOrder(edtUser, edtPwd);
    QWidget::setTabOrder(edtPwd, edtSender);
    QWidget::setTabOrder(edtSender, edtReciver1);
    QWidget::setTabOrder(edtReciver1, edtReciver2);
    QWidget::setTabOrder(edtReciver2, edtReciver3);
    QWidget::setTabOrder(edtReciver3, edtReciver4);
    QWidget::setTabOrder(edtReciver4, edtReciver5);
    QWidget::setTabOrder(edtReciver5, cmbEncryptStyle);

    RetranslateUi(page);
}

void QSystemEventCfgForm::RetranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("QSystemEventCfg", "Form"));
    chkLoop->setText(QCoreApplication::translate("QSystemEventCfg", "Loop"));
    chkGlobalWav->setText(QCoreApplication::translate("QSystemEventCfg", "Global Wav"));
    label->setText(QCoreApplication::translate("QSystemEventCfg", "Wav File Path:"));
    chkSMTP->setText(QCoreApplication::translate("QSystemEventCfg", "SMTP"));
    label_2->setText(QCoreApplication::translate("QSystemEventCfg", "SMTP Server:"));
    label_3->setText(QCoreApplication::translate("QSystemEventCfg", "Port:"));
    label_4->setText(QCoreApplication::translate("QSystemEventCfg", "User Name:"));
    label_5->setText(QCoreApplication::translate("QSystemEventCfg", "Password:"));
    label_6->setText(QCoreApplication::translate("QSystemEventCfg", "Sender:"));
    label_7->setText(QCoreApplication::translate("QSystemEventCfg", "Reciver:"));
    label_8->setText(QCoreApplication::translate("QSystemEventCfg", "Encrypt Style:"));
    label_9->setText(QCoreApplication::translate("QSystemEventCfg", "Send Interval time:"));
    label_10->setText(QStringLiteral("(s)"));
    btnTest->setText(QCoreApplication::translate("QSystemEventCfg", "Email Test"));
}
