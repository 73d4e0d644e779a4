#include "ACS/ACSVisitor/visitordetailinfoform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include "ACS/ACSUserManager/detailformwidgets.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "facetta/vopersonimage.h"
#include "lxgui/lxdatecalendar.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxradiobutton.h"

namespace {

constexpr int kFieldWidth = 180;

template <typename Edit>
Edit* NewEdit(QWidget* parent, const char* name)
{
    auto* edit = NewNamedWidget<Edit>(parent, name);
    edit->setFixedWidth(kFieldWidth);
    return edit;
}

LXGUI::LXDateTimeEdit* NewDateTimeEdit(QWidget* parent, const char* name)
{
    LXGUI::LXDateTimeEdit* edit = NewValidityTimeEdit(parent, name);
    edit->setMaximumSize(QSize(kFieldWidth, 24));
    edit->setMinimumWidth(kFieldWidth);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}

Facetta::VoPersonImage* NewPhoto(QWidget* parent, const char* name)
{
    auto* photo = NewNamedWidget<Facetta::VoPersonImage>(parent, name);
    photo->setMinimumSize(QSize(145, 164));
    photo->setAlignment(Qt::AlignCenter);
    return photo;
}

} // namespace

void VisitorDetailInfoForm::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("VisitorDetailInfoWidget"));
    form->resize(504, 599);

    gridLayout_2 = new QGridLayout(form);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(5);
    gridLayout->setVerticalSpacing(10);
    gridLayout_2->addLayout(gridLayout, 0, 0);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    lblPersonIDPic = NewPhoto(form, "lblPersonIDPic");
    lblPersonCapturePic = NewPhoto(form, "lblPersonCapturePic");
    horizontalLayout_2->addStretch();
    horizontalLayout_2->addWidget(lblPersonIDPic);
    horizontalLayout_2->addWidget(lblPersonCapturePic);
    horizontalLayout_2->addStretch();
    gridLayout->addLayout(horizontalLayout_2, 0, 0, 1, 3);

    label_3 = NewFieldCaption(form, "label_3");
    gridLayout->addWidget(label_3, 1, 0);
    EditInterviewee = NewEdit<LXGUI::LXLineEdit>(form, "EditInterviewee");
    EditInterviewee->setReadOnly(true);
    gridLayout->addWidget(EditInterviewee, 1, 1);

    widget = NewNamedWidget<QWidget>(form, "widget");
    widget->setFixedHeight(10);
    line = NewNamedWidget<QFrame>(widget, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setGeometry(0, 4, 400, 1);
    line->setStyleSheet(QStringLiteral("color: rgb(169, 172, 186);"));
    gridLayout->addWidget(widget, 2, 0, 1, 3);

    label_2 = NewFieldCaption(form, "label_2");
    gridLayout->addWidget(label_2, 3, 0);
    EditPersonName = NewEdit<Facetta::LXLineEditEx>(form, "EditPersonName");
    gridLayout->addWidget(EditPersonName, 3, 1);

    label = NewFieldCaption(form, "label");
    gridLayout->addWidget(label, 5, 0);
    wgtSex = NewNamedWidget<QWidget>(form, "wgtSex");
    horizontalLayout = new QHBoxLayout(wgtSex);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    radioBtnRale = NewSexRadio(wgtSex, "radioBtnRale");
    radioBtnFemale = NewSexRadio(wgtSex, "radioBtnFemale");
    horizontalLayout->addWidget(radioBtnRale);
    horizontalLayout->addWidget(radioBtnFemale);
    horizontalLayout->addStretch();
    gridLayout->addWidget(wgtSex, 5, 1);

    label_6 = NewFieldCaption(form, "label_6");
    gridLayout->addWidget(label_6, 6, 0);
    dateEditBirthday = NewNamedWidget<LXGUI::LXDateCalendar>(form, "dateEditBirthday");
    dateEditBirthday->setFixedSize(QSize(kFieldWidth, 25));
    gridLayout->addWidget(dateEditBirthday, 6, 1);

    label_12 = NewFieldCaption(form, "label_12");
    gridLayout->addWidget(label_12, 7, 0);
    lineEditCetificateNO = NewEdit<LXGUI::LXLineEdit>(form, "lineEditCetificateNO");
    gridLayout->addWidget(lineEditCetificateNO, 7, 1);

    label_14 = NewFieldCaption(form, "label_14");
    gridLayout->addWidget(label_14, 8, 0);
    lineEditPhone = NewEdit<LXGUI::LXLineEdit>(form, "lineEditPhone");
    gridLayout->addWidget(lineEditPhone, 8, 1);

    lblCardNo = NewFieldCaption(form, "lblCardNo");
    gridLayout->addWidget(lblCardNo, 9, 0);
    EditPersonCardNO = NewEdit<LXGUI::LXLineEdit>(form, "EditPersonCardNO");
    gridLayout->addWidget(EditPersonCardNO, 9, 1);
    SelectCardIDType = NewNamedWidget<Facetta::VoComboBox>(form, "SelectCardIDType");
    SelectCardIDType->setFixedSize(QSize(120, 24));
    SelectCardIDType->setEditable(true);
    gridLayout->addWidget(SelectCardIDType, 9, 2);

    label_8 = NewFieldCaption(form, "label_8");
    gridLayout->addWidget(label_8, 10, 0);
    lineEditTime = NewEdit<LXGUI::LXLineEdit>(form, "lineEditTime");
    gridLayout->addWidget(lineEditTime, 10, 1);

    label_10 = NewFieldCaption(form, "label_10");
    gridLayout->addWidget(label_10, 11, 0);
    dateTimeVisitor = NewDateTimeEdit(form, "dateTimeVisitor");
    dateTimeVisitor->setReadOnly(true);
    gridLayout->addWidget(dateTimeVisitor, 11, 1);

    label_9 = NewFieldCaption(form, "label_9");
    gridLayout->addWidget(label_9, 12, 0);
    dateTimeStartTm = NewDateTimeEdit(form, "dateTimeStartTm");
    gridLayout->addWidget(dateTimeStartTm, 12, 1);

    dateTimeEndTm = NewDateTimeEdit(form, "dateTimeEndTm");
    gridLayout->addWidget(dateTimeEndTm, 13, 1);
    wgtInterval = NewNamedWidget<QWidget>(form, "wgtInterval");
    horizontalLayout_3 = new QHBoxLayout(wgtInterval);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_3->setSpacing(0);
    lblInterval = NewFieldCaption(wgtInterval, "lblInterval");
    lblInterval->setFixedWidth(60);
    lblInterval->setMargin(5);
    label_13 = NewNamedWidget<QLabel>(wgtInterval, "label_13");
    horizontalLayout_3->addWidget(lblInterval);
    horizontalLayout_3->addWidget(label_13);
    horizontalLayout_3->addStretch();
    gridLayout->addWidget(wgtInterval, 13, 2);

    lblDoorGroup = NewFieldCaption(form, "lblDoorGroup");
    gridLayout->addWidget(lblDoorGroup, 14, 0);
    lineEditDoorGroup = NewEdit<LXGUI::LXLineEdit>(form, "lineEditDoorGroup");
    lineEditDoorGroup->setReadOnly(true);
    gridLayout->addWidget(lineEditDoorGroup, 14, 1);

    gridLayout->setRowStretch(15, 1);
    gridLayout->setColumnStretch(2, 1);

    QWidget::setTabOrder(lineEditTime, dateTimeStartTm);
    QWidget::setTabOrder(dateTimeStartTm, EditPersonCardNO);
    RetranslateUi(form);
}

void VisitorDetailInfoForm::RetranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("VisitorDetailInfoWidget", text); };
    form->setWindowTitle(tr("Form"));
    label_3->setText(tr("Interviewee:"));
    label_2->setText(tr("Name:"));
    label->setText(tr("Sex: "));
    radioBtnRale->setText(tr("Rale"));
    radioBtnFemale->setText(tr("Female"));
    label_6->setText(tr("Birthday:"));
    label_12->setText(tr("Certificate NO: "));
    label_14->setText(tr("Phone: "));
    lblCardNo->setText(tr("Card No.:"));
    label_8->setText(tr("Number of Use:"));
    label_10->setText(tr("Visit time:"));
    label_9->setText(tr("Invaild time:"));
    lblInterval->setText(QStringLiteral("0"));
    label_13->setText(tr("Days"));
    lblDoorGroup->setText(tr("DoorGroupName:"));
}
