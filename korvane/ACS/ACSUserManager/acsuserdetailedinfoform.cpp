#include "ACS/ACSUserManager/acsuserdetailedinfoform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "ACS/ACSUserManager/detailformwidgets.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdateedit.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxradiobutton.h"

namespace Ui {

namespace {

// Caption labels share one fixed size and sit right against their fields.
QLabel* NewCaption(QWidget* parent, const char* name)
{
    QLabel* label = NewFieldCaption(parent, name);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setMinimumSize(120, 22);
    label->setMaximumSize(120, 22);
    return label;
}

// A caption whose horizontal policy the layout lets grow to its preferred width.
QLabel* NewPreferredCaption(QWidget* parent, const char* name)
{
    QLabel* label = NewCaption(parent, name);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

template <class Field>
Field* NewField(QWidget* parent, const char* name)
{
    auto* field = NewNamedWidget<Field>(parent, name);
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    field->setMinimumSize(160, 22);
    field->setMaximumSize(160, 22);
    return field;
}

LXGUI::LXRadioButton* NewRadio(QWidget* parent, const char* name)
{
    LXGUI::LXRadioButton* radio = NewSexRadio(parent, name);
    radio->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return radio;
}

LXGUI::LXDateTimeEdit* NewDateTime(QWidget* parent, const char* name)
{
    LXGUI::LXDateTimeEdit* edit = NewValidityTimeEdit(parent, name);
    edit->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    edit->setMinimumSize(0, 0);
    edit->setMaximumSize(QWIDGETSIZE_MAX, 22);
    edit->setCalendarPopup(true);
    return edit;
}

LXGUI::LXDateEdit* NewBirthday(QWidget* parent, const char* name)
{
    auto* edit = NewNamedWidget<LXGUI::LXDateEdit>(parent, name);
    edit->setMinimumSize(160, 22);
    edit->setMaximumSize(160, 22);
    return edit;
}

QLabel* NewRemarkCaption(QWidget* parent, const char* name)
{
    QLabel* label = NewFieldCaption(parent, name);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setMinimumSize(80, 22);
    label->setMaximumSize(120, 22);
    return label;
}

QWidget* NewContainer(QWidget* page, const char* name)
{
    auto* container = NewNamedWidget<QWidget>(page, name);
    container->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return container;
}

} // namespace

void ACSUserDetailedInfoWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ACSUserDetailedInfoWidget"));
    page->resize(718, 736);

    gridLayout_2 = new QGridLayout(page);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    // The Chinese layout.
    widget = NewContainer(page, "widget");
    verticalLayout_3 = new QVBoxLayout(widget);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(10);

    cboCetificatetype = NewNamedWidget<LXGUI::LXComboBox>(widget, "cboCetificatetype");
    cboCetificatetype->setMinimumSize(160, 22);
    cboCetificatetype->setMaximumSize(160, 22);
    gridLayout->addWidget(cboCetificatetype, 0, 6);
    lineEditnation = NewField<LXGUI::LXLineEdit>(widget, "lineEditnation");
    gridLayout->addWidget(lineEditnation, 1, 2);
    label = NewCaption(widget, "label");
    gridLayout->addWidget(label, 0, 1);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacer, 0, 3);
    label_11 = NewCaption(widget, "label_11");
    gridLayout->addWidget(label_11, 0, 4);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    radioBtnRale = NewRadio(widget, "radioBtnRale");
    horizontalLayout->addWidget(radioBtnRale);
    radioBtnFemale = NewRadio(widget, "radioBtnFemale");
    horizontalLayout->addWidget(radioBtnFemale);
    gridLayout->addLayout(horizontalLayout, 0, 2);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label_10 = NewRemarkCaption(widget, "label_10");
    verticalLayout->addWidget(label_10);
    verticalSpacer = new QSpacerItem(20, 75, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    gridLayout->addLayout(verticalLayout, 10, 1);
    label_3 = NewCaption(widget, "label_3");
    gridLayout->addWidget(label_3, 2, 1);
    label_2 = NewCaption(widget, "label_2");
    gridLayout->addWidget(label_2, 1, 1);
    lineEditNativeplace = NewField<LXGUI::LXLineEdit>(widget, "lineEditNativeplace");
    lineEditNativeplace->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    gridLayout->addWidget(lineEditNativeplace, 2, 2);
    cboMarrige = NewField<LXGUI::LXComboBox>(widget, "cboMarrige");
    gridLayout->addWidget(cboMarrige, 4, 2);
    label_5 = NewCaption(widget, "label_5");
    gridLayout->addWidget(label_5, 4, 1);
    lineEditCetificateNO = NewField<LXGUI::LXLineEdit>(widget, "lineEditCetificateNO");
    gridLayout->addWidget(lineEditCetificateNO, 1, 6);
    label_12 = NewCaption(widget, "label_12");
    gridLayout->addWidget(label_12, 1, 4);
    label_4 = NewCaption(widget, "label_4");
    gridLayout->addWidget(label_4, 3, 1);
    horizontalSpacer_2 = new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacer_2, 4, 0);
    horizontalSpacer_3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacer_3, 5, 7);
    label_15 = NewPreferredCaption(widget, "label_15");
    gridLayout->addWidget(label_15, 3, 4);
    lineEditOrganization = NewField<LXGUI::LXLineEdit>(widget, "lineEditOrganization");
    gridLayout->addWidget(lineEditOrganization, 2, 6);
    label_14 = NewCaption(widget, "label_14");
    gridLayout->addWidget(label_14, 2, 4);
    lineEditAcademictitle = NewField<LXGUI::LXLineEdit>(widget, "lineEditAcademictitle");
    gridLayout->addWidget(lineEditAcademictitle, 3, 6);
    label_16 = NewPreferredCaption(widget, "label_16");
    gridLayout->addWidget(label_16, 4, 4);
    lineEditTechnologyLevel = NewField<LXGUI::LXLineEdit>(widget, "lineEditTechnologyLevel");
    gridLayout->addWidget(lineEditTechnologyLevel, 4, 6);
    label_17 = NewPreferredCaption(widget, "label_17");
    gridLayout->addWidget(label_17, 5, 4);
    lineEditMailAddress = NewField<LXGUI::LXLineEdit>(widget, "lineEditMailAddress");
    gridLayout->addWidget(lineEditMailAddress, 7, 6);
    label_18 = NewPreferredCaption(widget, "label_18");
    gridLayout->addWidget(label_18, 6, 4);
    label_19 = NewPreferredCaption(widget, "label_19");
    gridLayout->addWidget(label_19, 7, 4);
    label_7 = NewCaption(widget, "label_7");
    gridLayout->addWidget(label_7, 5, 1);
    cboEduBk = NewField<LXGUI::LXComboBox>(widget, "cboEduBk");
    gridLayout->addWidget(cboEduBk, 5, 2);
    lineEditPhone = NewField<LXGUI::LXLineEdit>(widget, "lineEditPhone");
    gridLayout->addWidget(lineEditPhone, 6, 2);
    label_8 = NewCaption(widget, "label_8");
    gridLayout->addWidget(label_8, 6, 1);
    lineEditEmail = NewField<LXGUI::LXLineEdit>(widget, "lineEditEmail");
    gridLayout->addWidget(lineEditEmail, 7, 2);
    label_9 = NewCaption(widget, "label_9");
    gridLayout->addWidget(label_9, 7, 1);
    lineEditRemark = NewNamedWidget<QTextEdit>(widget, "lineEditRemark");
    gridLayout->addWidget(lineEditRemark, 10, 2, 1, 5);
    dateEditBirthday = NewBirthday(widget, "dateEditBirthday");
    dateEditBirthday->setDisplayFormat(QStringLiteral("yyyy/M/d"));
    gridLayout->addWidget(dateEditBirthday, 3, 2);
    dateEditOut = NewDateTime(widget, "dateEditOut");
    gridLayout->addWidget(dateEditOut, 6, 6);
    dateEditIn = NewDateTime(widget, "dateEditIn");
    gridLayout->addWidget(dateEditIn, 5, 6);
    label_6 = NewCaption(widget, "label_6");
    gridLayout->addWidget(label_6, 8, 1);
    cboHandicapped = NewNamedWidget<LXGUI::LXComboBox>(widget, "cboHandicapped");
    gridLayout->addWidget(cboHandicapped, 8, 2);
    verticalLayout_3->addLayout(gridLayout);
    gridLayout_2->addWidget(widget, 1, 0, 2, 2);

    // The layout of every other language.
    widgetEn = NewContainer(page, "widgetEn");
    verticalLayout_4 = new QVBoxLayout(widgetEn);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    gridLayoutEn = new QGridLayout();
    gridLayoutEn->setObjectName(QStringLiteral("gridLayoutEn"));
    gridLayoutEn->setVerticalSpacing(10);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    radioBtnRaleEn = NewRadio(widgetEn, "radioBtnRaleEn");
    horizontalLayout_2->addWidget(radioBtnRaleEn);
    radioBtnFemaleEn = NewRadio(widgetEn, "radioBtnFemaleEn");
    horizontalLayout_2->addWidget(radioBtnFemaleEn);
    gridLayoutEn->addLayout(horizontalLayout_2, 0, 2);
    horizontalSpacer_4 = new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    gridLayoutEn->addItem(horizontalSpacer_4, 0, 3);
    label_20 = NewCaption(widgetEn, "label_20");
    gridLayoutEn->addWidget(label_20, 0, 1);
    lineEditCetificateNOEn = NewField<LXGUI::LXLineEdit>(widgetEn, "lineEditCetificateNOEn");
    gridLayoutEn->addWidget(lineEditCetificateNOEn, 1, 5);
    cboCetificatetypeEn = NewNamedWidget<LXGUI::LXComboBox>(widgetEn, "cboCetificatetypeEn");
    cboCetificatetypeEn->setMinimumSize(160, 22);
    cboCetificatetypeEn->setMaximumSize(160, 22);
    gridLayoutEn->addWidget(cboCetificatetypeEn, 0, 5);
    label_21 = NewCaption(widgetEn, "label_21");
    gridLayoutEn->addWidget(label_21, 0, 4);
    label_22 = NewCaption(widgetEn, "label_22");
    gridLayoutEn->addWidget(label_22, 1, 1);
    label_23 = NewCaption(widgetEn, "label_23");
    gridLayoutEn->addWidget(label_23, 1, 4);
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    label_38 = NewRemarkCaption(widgetEn, "label_38");
    verticalLayout_2->addWidget(label_38);
    verticalSpacer_2 = new QSpacerItem(20, 28, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_2->addItem(verticalSpacer_2);
    gridLayoutEn->addLayout(verticalLayout_2, 9, 1);
    cboTitleEn = NewField<LXGUI::LXComboBox>(widgetEn, "cboTitleEn");
    gridLayoutEn->addWidget(cboTitleEn, 1, 2);
    lineEditPhoneEn = NewField<LXGUI::LXLineEdit>(widgetEn, "lineEditPhoneEn");
    gridLayoutEn->addWidget(lineEditPhoneEn, 3, 2);
    horizontalSpacer_5 = new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    gridLayoutEn->addItem(horizontalSpacer_5, 4, 0);
    label_36 = NewCaption(widgetEn, "label_36");
    gridLayoutEn->addWidget(label_36, 4, 1);
    lineEditEmailEn = NewField<LXGUI::LXLineEdit>(widgetEn, "lineEditEmailEn");
    gridLayoutEn->addWidget(lineEditEmailEn, 4, 2);
    label_26 = NewCaption(widgetEn, "label_26");
    gridLayoutEn->addWidget(label_26, 2, 1);
    label_34 = NewCaption(widgetEn, "label_34");
    gridLayoutEn->addWidget(label_34, 3, 1);
    label_37 = NewPreferredCaption(widgetEn, "label_37");
    gridLayoutEn->addWidget(label_37, 5, 1);
    lineEditMailAddressEn = NewNamedWidget<LXGUI::LXLineEdit>(widgetEn, "lineEditMailAddressEn");
    lineEditMailAddressEn->setMinimumSize(0, 22);
    lineEditMailAddressEn->setMaximumSize(QWIDGETSIZE_MAX, 22);
    gridLayoutEn->addWidget(lineEditMailAddressEn, 5, 2);
    horizontalSpacer_6 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayoutEn->addItem(horizontalSpacer_6, 4, 6);
    lineEditOrganizationEn = NewField<LXGUI::LXLineEdit>(widgetEn, "lineEditOrganizationEn");
    gridLayoutEn->addWidget(lineEditOrganizationEn, 2, 5);
    label_27 = NewCaption(widgetEn, "label_27");
    gridLayoutEn->addWidget(label_27, 2, 4);
    lineEditAcademictitleEn = NewField<LXGUI::LXLineEdit>(widgetEn, "lineEditAcademictitleEn");
    gridLayoutEn->addWidget(lineEditAcademictitleEn, 3, 5);
    label_29 = NewPreferredCaption(widgetEn, "label_29");
    gridLayoutEn->addWidget(label_29, 3, 4);
    label_33 = NewPreferredCaption(widgetEn, "label_33");
    gridLayoutEn->addWidget(label_33, 4, 4);
    label_35 = NewPreferredCaption(widgetEn, "label_35");
    gridLayoutEn->addWidget(label_35, 5, 4);
    lineEditRemarkEn = NewNamedWidget<QTextEdit>(widgetEn, "lineEditRemarkEn");
    gridLayoutEn->addWidget(lineEditRemarkEn, 9, 2, 1, 4);
    dateEditBirthdayEn = NewBirthday(widgetEn, "dateEditBirthdayEn");
    gridLayoutEn->addWidget(dateEditBirthdayEn, 2, 2);
    dateEditInEn = NewDateTime(widgetEn, "dateEditInEn");
    gridLayoutEn->addWidget(dateEditInEn, 4, 5);
    dateEditOutEn = NewDateTime(widgetEn, "dateEditOutEn");
    gridLayoutEn->addWidget(dateEditOutEn, 5, 5);
    label_13 = NewCaption(widgetEn, "label_13");
    gridLayoutEn->addWidget(label_13, 6, 1);
    cboHandicapped_en = NewNamedWidget<LXGUI::LXComboBox>(widgetEn, "cboHandicapped_en");
    gridLayoutEn->addWidget(cboHandicapped_en, 6, 2);
    verticalLayout_4->addLayout(gridLayoutEn);
    gridLayout_2->addWidget(widgetEn, 3, 0, 1, 2);

    verticalSpacer_3 = new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout_2->addItem(verticalSpacer_3, 0, 0);
    verticalSpacer_4 = new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout_2->addItem(verticalSpacer_4, 4, 0);

    QWidget* const chain[] = {
        radioBtnRale, radioBtnFemale, cboCetificatetype, lineEditnation, lineEditCetificateNO,
        lineEditNativeplace, lineEditOrganization, dateEditBirthday, lineEditAcademictitle, cboMarrige,
        lineEditTechnologyLevel, cboEduBk, dateEditIn, lineEditPhone, dateEditOut, lineEditEmail,
        lineEditMailAddress, lineEditRemark, radioBtnRaleEn, radioBtnFemaleEn, cboCetificatetypeEn, cboTitleEn,
        lineEditCetificateNOEn, dateEditBirthdayEn, lineEditOrganizationEn, lineEditPhoneEn,
        lineEditAcademictitleEn, lineEditEmailEn, dateEditInEn, lineEditMailAddressEn, dateEditOutEn,
        lineEditRemarkEn,
    };
    for (size_t i = 1; i < sizeof(chain) / sizeof(chain[0]); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void ACSUserDetailedInfoWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("Form"));
    auto tr = [](const char* text) { return QCoreApplication::translate("ACSUserDetailedInfoWidget", text); };
    const QString sex = tr("Sex: ");
    const QString certificateType = tr("Certificate Type: ");
    const QString certificateNo = tr("Certificate NO: ");
    const QString birthday = tr("Birthday: ");
    const QString organization = tr("Organization: ");
    const QString academicTitle = tr("Academic Title: ");
    const QString performance = tr("Performance Time: ");
    const QString resigning = tr("Resigning Time: ");
    const QString phone = tr("Phone: ");
    const QString email = tr("Email: ");
    const QString mailing = tr("Mailing Address: ");
    const QString handicapped = tr("Handicapped:");
    const QString remark = tr("Remark: ");

    label->setText(sex);
    radioBtnRale->setText(tr("Rale"));
    radioBtnFemale->setText(tr("Female"));
    label_11->setText(certificateType);
    label_2->setText(tr("Nation: "));
    label_12->setText(certificateNo);
    label_3->setText(tr("Native Place: "));
    label_14->setText(organization);
    label_4->setText(birthday);
    label_15->setText(academicTitle);
    label_5->setText(tr("Marriage: "));
    label_16->setText(tr("Technology Level: "));
    label_7->setText(tr("Edu Background: "));
    label_17->setText(performance);
    label_8->setText(phone);
    label_18->setText(resigning);
    label_9->setText(email);
    label_19->setText(mailing);
    label_6->setText(handicapped);
    label_10->setText(remark);

    label_20->setText(sex);
    radioBtnRaleEn->setText(tr("Rale"));
    radioBtnFemaleEn->setText(tr("Female"));
    label_21->setText(certificateType);
    label_22->setText(tr("Person title: "));
    label_23->setText(certificateNo);
    label_26->setText(birthday);
    label_27->setText(organization);
    label_34->setText(phone);
    label_29->setText(academicTitle);
    label_36->setText(email);
    label_33->setText(performance);
    label_37->setText(mailing);
    label_35->setText(resigning);
    label_13->setText(handicapped);
    label_38->setText(remark);
}

} // namespace Ui
