#include "Sources/qremotedeviceeditwidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString FormText(const char* text)
{
    return QCoreApplication::translate("RemoteDevEdtForm", text);
}

QWidget* Panel(QWidget* parent, const char* name, int height)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFixedSize(400, height);
    return panel;
}

template <typename Widget>
Widget* Place(QWidget* panel, const char* name, int x, int y, int w, int h)
{
    auto* child = new Widget(panel);
    child->setObjectName(QString::fromLatin1(name));
    child->setGeometry(x, y, w, h);
    return child;
}

QLabel* Label(QWidget* panel, const char* name, const char* text, int x, int y, int w, int h)
{
    auto* label = Place<QLabel>(panel, name, x, y, w, h);
    label->setText(FormText(text));
    return label;
}

void LimitText(QLineEdit* edit, const QString& pattern, int maxLength)
{
    edit->setValidator(new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive), edit));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
}

} // namespace

void QRemoteDeviceEditWidget::BuildForm()
{
    setObjectName(QStringLiteral("RemoteDevEdtForm"));
    resize(400, 288);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    widget = Panel(this, "widget", 126);
    label = Label(widget, "label", "Device Name:", 10, 10, 71, 21);
    m_edtDevName = Place<QLineEdit>(widget, "m_edtDevName", 100, 10, 95, 20);
    label_2 = Label(widget, "label_2", "Device IP:", 205, 10, 61, 21);
    m_edtDevIP = Place<QLineEdit>(widget, "m_edtDevIP", 295, 10, 95, 20);
    label_3 = Label(widget, "label_3", "Device Port:", 10, 40, 71, 21);
    m_spDevPort = Place<QSpinBox>(widget, "m_spDevPort", 100, 40, 95, 20);
    label_4 = Label(widget, "label_4", "Channel Count:", 205, 40, 81, 21);
    m_spChlCount = Place<QSpinBox>(widget, "m_spChlCount", 295, 40, 95, 20);
    label_5 = Label(widget, "label_5", "Device Class:", 10, 70, 71, 21);
    m_cmbDevClass = Place<QComboBox>(widget, "m_cmbDevClass", 100, 70, 95, 22);
    label_6 = Label(widget, "label_6", "Definition:", 205, 70, 71, 21);
    m_cmbDefinition = Place<QComboBox>(widget, "m_cmbDefinition", 295, 70, 95, 22);
    label_7 = Label(widget, "label_7", "Protocol Type:", 10, 100, 81, 21);
    m_cmbProtocolType = Place<QComboBox>(widget, "m_cmbProtocolType", 100, 100, 95, 22);
    label_12 = Label(widget, "label_12", "Vendor:", 205, 100, 81, 21);
    m_cmbVendor = Place<QComboBox>(widget, "m_cmbVendor", 295, 100, 95, 22);
    verticalLayout->addWidget(widget);

    m_widGB28181 = Panel(this, "m_widGB28181", 31);
    label_13 = Label(m_widGB28181, "label_13", "Local Port:", 10, 5, 81, 21);
    m_spDevLocalPort = Place<QSpinBox>(m_widGB28181, "m_spDevLocalPort", 100, 5, 95, 20);
    label_14 = Label(m_widGB28181, "label_14", "Device Number:", 205, 5, 86, 21);
    m_edtDevNum = Place<QLineEdit>(m_widGB28181, "m_edtDevNum", 295, 5, 95, 20);
    verticalLayout->addWidget(m_widGB28181);

    widget_3 = Panel(this, "widget_3", 131);
    label_9 = Label(widget_3, "label_9", "User Name:", 10, 5, 61, 21);
    m_edtUserName = Place<QLineEdit>(widget_3, "m_edtUserName", 100, 5, 95, 20);
    label_10 = Label(widget_3, "label_10", "PassWord:", 10, 35, 71, 21);
    m_edtPassWord = Place<QLineEdit>(widget_3, "m_edtPassWord", 100, 35, 95, 20);
    label_8 = Label(widget_3, "label_8", "Confirm:", 205, 35, 81, 21);
    m_edtConfirmPw = Place<QLineEdit>(widget_3, "m_edtConfirmPw", 295, 35, 95, 20);
    label_11 = Label(widget_3, "label_11", "Device Address:", 10, 65, 91, 21);
    m_edtDevAddress = Place<QLineEdit>(widget_3, "m_edtDevAddress", 100, 65, 291, 20);
    m_btnOK = Place<QPushButton>(widget_3, "m_btnOK", 240, 95, 71, 23);
    m_btnOK->setText(FormText("OK"));
    m_btnOK->setDefault(true);
    m_btnCancel = Place<QPushButton>(widget_3, "m_btnCancel", 320, 95, 71, 23);
    m_btnCancel->setText(FormText("Cancel"));
    verticalLayout->addWidget(widget_3);

    m_edtPassWord->setEchoMode(QLineEdit::Password);
    m_edtConfirmPw->setEchoMode(QLineEdit::Password);

    QWidget* order[] = {m_edtDevName, m_edtDevIP, m_spDevPort, m_spChlCount, m_cmbDevClass, m_cmbDefinition,
                        m_cmbProtocolType, m_cmbVendor, m_spDevLocalPort, m_edtDevNum, m_edtUserName,
                        m_edtPassWord, m_edtConfirmPw, m_edtDevAddress, m_btnOK, m_btnCancel};
    for (size_t i = 1; i < sizeof order / sizeof order[0]; ++i)
        setTabOrder(order[i - 1], order[i]);
}

void QRemoteDeviceEditWidget::FillChoosers()
{
    struct Choice
    {
        const char* text;
        QVariant data;
    };
    const auto fill = [this](QComboBox* box, const QList<Choice>& choices) {
        box->setView(new QListView(box));
        for (const Choice& choice : choices)
            box->addItem(tr(choice.text), choice.data);
    };
    fill(m_cmbDevClass, {{"IPC", QStringLiteral("IPC")}, {"NVS", QStringLiteral("NVS")}, {"D_SD", QStringLiteral("SD")},
                         {"DVR", QStringLiteral("DVR")}, {"HDVR", QStringLiteral("HDVR")},
                         {"NVR", QStringLiteral("NVR")}, {"SVR", QStringLiteral("SVR")}});
    fill(m_cmbDefinition, {{"D_Standard", 0}, {"D_High", 1}});
    fill(m_cmbProtocolType, {{"Halvern3", QStringLiteral("Halvern3")}, {"ONVIF", QStringLiteral("ONVIF")},
                             {"General", QStringLiteral("General")}, {"GB28181", QStringLiteral("GB2818")}});
    fill(m_cmbVendor, {{"Halvern", QStringLiteral("Halvern")}, {"HIKVISION", QStringLiteral("HIKVISION")},
                       {"UniView", QStringLiteral("UniView")}, {"VIMC", QStringLiteral("VIMC")}});
}

void QRemoteDeviceEditWidget::SetInputRules()
{
    LimitText(m_edtDevName, QStringLiteral("[\\w]+"), 21);
    LimitText(m_edtDevIP, IpPattern(), 0);
    const QString login = QStringLiteral("[1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_\\+]+");
    LimitText(m_edtUserName, login, 16);
    LimitText(m_edtPassWord, login, 16);
    LimitText(m_edtConfirmPw, login, 16);
    LimitText(m_edtDevAddress, QStringLiteral("[\\w-+\\(\\)]+"), 32);
    LimitText(m_edtDevNum, QStringLiteral("^[0-9]*$"), 25);
    m_spDevPort->setRange(1, 65535);
    m_spDevLocalPort->setRange(1, 65535);
    m_spChlCount->setRange(1, 255);
}

QString QRemoteDeviceEditWidget::IpPattern()
{
    const QString part = QStringLiteral("(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])");
    return part + QStringLiteral("\\.") + part + QStringLiteral("\\.") + part + QStringLiteral("\\.") + part;
}
