#include "ACS/ACSUserManager/acsuserdetailedinfowidget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>
#include <QRegularExpressionValidator>
#include <QTextEdit>

#include "ACS/ACSUserManager/acsuserdetailedinfoform.h"
#include "ACS/ACSUserManager/personfieldtext.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdateedit.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxradiobutton.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {

const int kRemarkBytes = 100;

QString TrObject(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void FillCombo(QComboBox* combo, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        combo->addItem(TrObject(text));
    combo->setCurrentIndex(0);
}

int Local8BitBytes(const QString& text)
{
    return text.toLocal8Bit().size();
}

} // namespace

ACSUserDetailedInfoWidget::ACSUserDetailedInfoWidget(MeridModel::ACSUserDataManager* store, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ACSUserDetailedInfoWidget)
    , m_store(store)
{
    ui->setupUi(this);

    FillCombo(ui->cboMarrige, {"Single", "Married"});
    FillCombo(ui->cboEduBk, {"Doctor", "Master", "Bachelor", "Junior", "Senior High School", "Junior High School",
                             "Primary School", "Unknown"});
    for (QComboBox* combo : {static_cast<QComboBox*>(ui->cboCetificatetype), static_cast<QComboBox*>(ui->cboCetificatetypeEn)})
        FillCombo(combo, {"Identity Card", "Officer Card", "Student Card", "Drive Card", "Passport"});
    FillCombo(ui->cboTitleEn, {"Mr", "Ms", "Miss", "Mrs", "Dr.", "Prof"});
    for (QComboBox* combo : {static_cast<QComboBox*>(ui->cboHandicapped), static_cast<QComboBox*>(ui->cboHandicapped_en)})
        FillCombo(combo, {"No", "Yes"});

    // One validator per kind serves every edit of that kind; the byte limits are cuts, not validators.
    auto* names = new QRegularExpressionValidator(PersonFieldText::NamePattern(), this);
    auto* email = new QRegExpValidator(QRegExp(QStringLiteral("^[0-9a-zA-Z\\-\\_\\@\\.]*$")), this);
    auto* phone = new QRegExpValidator(QRegExp(QStringLiteral("^[0-9\\-\\_\\+]*$")), this);
    auto* certificate = new QRegularExpressionValidator(PersonFieldText::CertificatePattern(), this);

    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui->lineEditnation), static_cast<QLineEdit*>(ui->lineEditNativeplace)}) {
        edit->setValidator(names);
        connect(edit, &QLineEdit::textChanged, this, &ACSUserDetailedInfoWidget::OnEditChanged);
    }
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui->lineEditEmail), static_cast<QLineEdit*>(ui->lineEditEmailEn)}) {
        edit->setValidator(email);
        edit->setMaxLength(31);
    }
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui->lineEditPhone), static_cast<QLineEdit*>(ui->lineEditPhoneEn)}) {
        edit->setValidator(phone);
        edit->setMaxLength(20);
    }
    connect(ui->lineEditRemark, &QTextEdit::textChanged, this, &ACSUserDetailedInfoWidget::OnTextEditChanged);
    connect(ui->lineEditRemarkEn, &QTextEdit::textChanged, this, &ACSUserDetailedInfoWidget::OnTextEditChanged);
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui->lineEditCetificateNO), static_cast<QLineEdit*>(ui->lineEditCetificateNOEn)}) {
        edit->setValidator(certificate);
        edit->setMaxLength(20);
    }
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui->lineEditOrganization), static_cast<QLineEdit*>(ui->lineEditOrganizationEn),
                            static_cast<QLineEdit*>(ui->lineEditAcademictitle), static_cast<QLineEdit*>(ui->lineEditAcademictitleEn),
                            static_cast<QLineEdit*>(ui->lineEditTechnologyLevel), static_cast<QLineEdit*>(ui->lineEditMailAddress),
                            static_cast<QLineEdit*>(ui->lineEditMailAddressEn)}) {
        edit->setValidator(names);
        connect(edit, &QLineEdit::textChanged, this, &ACSUserDetailedInfoWidget::OnEditChanged);
    }

    chineseLayout = QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
    ui->widget->setVisible(chineseLayout);
    ui->widgetEn->setVisible(!chineseLayout);

    ConnectTimeEdits(true);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("ACSUserDetailedInfoWidget.css"), QStringLiteral("theme1/ACS"));
}

ACSUserDetailedInfoWidget::~ACSUserDetailedInfoWidget()
{
    delete ui;
}

void ACSUserDetailedInfoWidget::ConnectTimeEdits(bool connectThem)
{
    for (QDateTimeEdit* edit : {static_cast<QDateTimeEdit*>(ui->dateEditIn), static_cast<QDateTimeEdit*>(ui->dateEditOut),
                                static_cast<QDateTimeEdit*>(ui->dateEditInEn), static_cast<QDateTimeEdit*>(ui->dateEditOutEn)}) {
        if (connectThem)
            connect(edit, &QDateTimeEdit::dateTimeChanged, this, &ACSUserDetailedInfoWidget::OnCalendarDateChanged);
        else
            disconnect(edit, &QDateTimeEdit::dateTimeChanged, this, &ACSUserDetailedInfoWidget::OnCalendarDateChanged);
    }
}

void ACSUserDetailedInfoWidget::InitTimeEdits()
{
    const QDate first(1989, 1, 1);
    const QDate last(2048, 12, 31);
    for (QDateTimeEdit* edit : {static_cast<QDateTimeEdit*>(ui->dateEditIn), static_cast<QDateTimeEdit*>(ui->dateEditOut),
                                static_cast<QDateTimeEdit*>(ui->dateEditInEn), static_cast<QDateTimeEdit*>(ui->dateEditOutEn)}) {
        edit->setMinimumDate(first);
        edit->setMaximumDate(last);
    }
    ConnectTimeEdits(false);
    const QDateTime now = QDateTime::currentDateTime();
    ui->dateEditIn->setDateTime(now.addDays(-1));
    ui->dateEditInEn->setDateTime(now.addDays(-1));
    ui->dateEditOut->setDateTime(now.addYears(10));
    ui->dateEditOutEn->setDateTime(now.addYears(10));
    ConnectTimeEdits(true);
}

void ACSUserDetailedInfoWidget::SetPersonDetail(const MeridModel::_PERSON& person)
{
    InitTimeEdits();
    personCode = person.personCode;
    lastRemark.clear();

    QString remark = person.remark;
    if (remark == QLatin1String("Default Department"))
        remark = TrObject("Default Department");

    auto setTimes = [&person](QDateTimeEdit* start, QDateTimeEdit* end) {
        if (person.performanceTime.isValid())
            start->setDateTime(person.performanceTime);
        if (person.resigningTime.isValid())
            end->setDateTime(person.resigningTime);
    };

    // The remark is the operator's own text: shown as plain text, so that one that reads like markup is
    // neither drawn as such nor saved back without its tags.
    if (chineseLayout) {
        ui->radioBtnRale->setChecked(person.sex == 0);
        ui->radioBtnFemale->setChecked(person.sex == 1);
        ui->cboCetificatetype->setCurrentIndex(person.certificateType);
        ui->lineEditCetificateNO->setText(person.certificateNo);
        ui->lineEditnation->setText(person.nation);
        ui->lineEditNativeplace->setText(person.nativePlace);
        ui->dateEditBirthday->setDate(person.birthday);
        ui->cboMarrige->setCurrentIndex(person.marriage);
        ui->cboEduBk->setCurrentIndex(person.education);
        ui->lineEditPhone->setText(person.phone);
        ui->lineEditEmail->setText(person.email);
        ui->lineEditOrganization->setText(person.organization);
        ui->lineEditAcademictitle->setText(person.academicTitle);
        ui->lineEditTechnologyLevel->setText(person.technologyLevel);
        setTimes(ui->dateEditIn, ui->dateEditOut);
        ui->lineEditMailAddress->setText(person.mailingAddress);
        ui->cboHandicapped->setCurrentIndex(person.handicapped ? 1 : 0);
        ui->lineEditRemark->setPlainText(remark);
    } else {
        ui->radioBtnRaleEn->setChecked(person.sex == 0);
        ui->radioBtnFemaleEn->setChecked(person.sex == 1);
        ui->cboCetificatetypeEn->setCurrentIndex(person.certificateType);
        ui->cboTitleEn->setCurrentIndex(person.personTitle);
        ui->lineEditCetificateNOEn->setText(person.certificateNo);
        ui->dateEditBirthdayEn->setDate(person.birthday);
        ui->lineEditOrganizationEn->setText(person.organization);
        ui->lineEditPhoneEn->setText(person.phone);
        ui->lineEditAcademictitleEn->setText(person.academicTitle);
        ui->lineEditEmailEn->setText(person.email);
        setTimes(ui->dateEditInEn, ui->dateEditOutEn);
        ui->lineEditMailAddressEn->setText(person.mailingAddress);
        ui->cboHandicapped_en->setCurrentIndex(person.handicapped ? 1 : 0);
        ui->lineEditRemarkEn->setPlainText(remark);
    }
    // The remark as shown, even when the box cut it: a stored remark is not shortened by merely loading it.
    lastRemark = remark;
}

bool ACSUserDetailedInfoWidget::GetPersonDetail(MeridModel::_PERSON& person)
{
    if (!CheckTimeOrder())
        return false;

    if (chineseLayout) {
        person.sex = ui->radioBtnRale->isChecked() ? 0 : 1;
        person.certificateType = ui->cboCetificatetype->currentIndex();
        person.certificateNo = ui->lineEditCetificateNO->text().trimmed();
        person.nation = ui->lineEditnation->text().trimmed();
        person.nativePlace = ui->lineEditNativeplace->text().trimmed();
        person.birthday = ui->dateEditBirthday->date();
        person.marriage = ui->cboMarrige->currentIndex();
        person.education = ui->cboEduBk->currentIndex();
        person.phone = ui->lineEditPhone->text().trimmed();
        person.email = ui->lineEditEmail->text().trimmed();
        person.organization = ui->lineEditOrganization->text().trimmed();
        person.academicTitle = ui->lineEditAcademictitle->text().trimmed();
        person.technologyLevel = ui->lineEditTechnologyLevel->text().trimmed();
        person.performanceTime = ui->dateEditIn->dateTime();
        person.resigningTime = ui->dateEditOut->dateTime();
        person.mailingAddress = ui->lineEditMailAddress->text().trimmed();
        person.handicapped = ui->cboHandicapped->currentIndex() == 1;
        person.remark = ui->lineEditRemark->toPlainText().trimmed();
    } else {
        person.sex = ui->radioBtnRaleEn->isChecked() ? 0 : 1;
        person.certificateType = ui->cboCetificatetypeEn->currentIndex();
        person.personTitle = ui->cboTitleEn->currentIndex();
        person.certificateNo = ui->lineEditCetificateNOEn->text().trimmed();
        person.birthday = ui->dateEditBirthdayEn->date();
        person.organization = ui->lineEditOrganizationEn->text().trimmed();
        person.phone = ui->lineEditPhoneEn->text().trimmed();
        person.academicTitle = ui->lineEditAcademictitleEn->text().trimmed();
        person.email = ui->lineEditEmailEn->text().trimmed();
        person.performanceTime = ui->dateEditInEn->dateTime();
        person.resigningTime = ui->dateEditOutEn->dateTime();
        person.mailingAddress = ui->lineEditMailAddressEn->text().trimmed();
        person.handicapped = ui->cboHandicapped_en->currentIndex() == 1;
        person.remark = ui->lineEditRemarkEn->toPlainText().trimmed();
    }
    return true;
}

void ACSUserDetailedInfoWidget::ShowTimeOrderMessage()
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Over time is larger than startting time."),
                                         LXGUI::LXMessageBox::Yes);
}

bool ACSUserDetailedInfoWidget::CheckTimeOrder()
{
    const QDateTimeEdit* start = chineseLayout ? ui->dateEditIn : ui->dateEditInEn;
    const QDateTimeEdit* end = chineseLayout ? ui->dateEditOut : ui->dateEditOutEn;
    if (start->dateTime().toMSecsSinceEpoch() < end->dateTime().toMSecsSinceEpoch())
        return true;
    ShowTimeOrderMessage();
    return false;
}

void ACSUserDetailedInfoWidget::OnCalendarDateChanged(const QDateTime)
{
    QObject* changed = sender();
    if (CheckTimeOrder())
        return;

    const QDate today = QDate::currentDate();
    QDateTime start(today, QTime(0, 0, 0));
    QDateTime end(today.addYears(10), QTime(23, 59, 59));
    if (personCode != 0) {
        MeridModel::_PERSON stored;
        if (m_store)
            m_store->GetPersonByID(personCode, stored);
        start = stored.performanceTime;
        end = stored.resigningTime;
    }

    // A value the store does not have leaves the refused one in place.
    if (changed == ui->dateEditIn || changed == ui->dateEditInEn) {
        if (start.isValid())
            static_cast<QDateTimeEdit*>(changed)->setDateTime(start);
    } else if (changed == ui->dateEditOut || changed == ui->dateEditOutEn) {
        if (end.isValid())
            static_cast<QDateTimeEdit*>(changed)->setDateTime(end);
    }
}

void ACSUserDetailedInfoWidget::OnEditChanged(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    const int position = edit->cursorPosition();
    int limit = 0;
    if (edit == ui->lineEditMailAddress || edit == ui->lineEditMailAddressEn)
        limit = 100;
    else if (edit == ui->lineEditnation || edit == ui->lineEditNativeplace || edit == ui->lineEditOrganization
             || edit == ui->lineEditOrganizationEn || edit == ui->lineEditAcademictitle
             || edit == ui->lineEditAcademictitleEn || edit == ui->lineEditTechnologyLevel)
        limit = 20;
    if (limit > 0) {
        const QString cut = TruncateByLocal8BitBytes(text, limit);
        // An unchanged text is left alone, so the edit keeps its undo history while the operator types.
        if (cut != text)
            edit->setText(cut);
    }
    edit->setCursorPosition(position);
}

void ACSUserDetailedInfoWidget::OnTextEditChanged()
{
    auto* box = qobject_cast<QTextEdit*>(sender());
    if (!box)
        return;
    const QString text = box->toPlainText().trimmed();
    if (text.isEmpty() || text == lastRemark || (box != ui->lineEditRemark && box != ui->lineEditRemarkEn))
        return;

    if (Local8BitBytes(text) <= kRemarkBytes) {
        remarkCursor = box->textCursor();
        // A text set whole (a load) or a deleted first character leaves the cursor at the start; a later
        // refused change then returns to the end of the accepted remark, where the operator goes on typing.
        if (remarkCursor.position() == 0)
            remarkCursor.setPosition(qMin(text.size(), box->document()->characterCount() - 1));
        m_remarkCursorPosition = remarkCursor.position();
        lastRemark = text;
        return;
    }

    if (Local8BitBytes(lastRemark) < kRemarkBytes) {
        const QString cut = TruncateByLocal8BitBytes(text, kRemarkBytes);
        lastRemark = cut.trimmed();
        box->setPlainText(cut);
    } else {
        box->setPlainText(lastRemark);
    }
    // Replacing the text collapses every cursor of the document, the kept one included, so the cursor is put
    // back at the position it had when the last change was accepted.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(qMin(m_remarkCursorPosition, box->document()->characterCount() - 1));
    box->setTextCursor(cursor);
    remarkCursor = cursor;
}
