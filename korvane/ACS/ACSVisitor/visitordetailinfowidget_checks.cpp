// The checks of the visitor registration form: what typing does to the name and card fields, the validity
// period with its day count, the number of use, and every test a save runs before it hands out the record.
#include "ACS/ACSVisitor/visitordetailinfowidget.h"

#include <QSignalBlocker>

#include "ACS/ACSVisitor/visitordetailinfoform.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxdatecalendar.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxradiobutton.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {

constexpr int kNameBytes = 36;
constexpr quint64 kLargestNumber = 4294967294ULL;
constexpr int kMaxUseCount = 200;
constexpr int kPersonTable = 0;
constexpr int kVisitorCard = 2;
constexpr int kIdentityCard = 0;

QString DecimalCardText(const QString& text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 10);
    if (!ok || value == 0)
        return QString();
    return QString::number(qMin(value, kLargestNumber));
}

} // namespace

QString VisitorDetailInfoWidget::NameTooLongTip()
{
    return tr("A name holds at most %1 bytes: what was typed past them was not kept.").arg(kNameBytes);
}

QString VisitorDetailInfoWidget::FormatCardNumber(const QString& decimalText)
{
    if (decimalText.isEmpty() || decimalText == QLatin1String("0"))
        return QString();
    const QString hex = DecimalTextToHex(decimalText);
    if (hex.isEmpty() || hex == QLatin1String("0") || hex.compare(QLatin1String("FFFFFFFF"), Qt::CaseInsensitive) == 0
        || hex == QLatin1String("00000000"))
        return QString();
    return hex.rightJustified(8, QLatin1Char('0')).toUpper();
}

void VisitorDetailInfoWidget::OnEditChanged(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit || text.isEmpty())
        return;
    QString rewritten;
    if (edit == ui->EditPersonName) {
        rewritten = TruncateByLocal8BitBytes(text, kNameBytes);
    } else if (edit == ui->EditPersonCardNO) {
        if (m_store && m_store->GetCardShowType() == 1)
            rewritten = DecimalCardText(text);
        else if (text.compare(QLatin1String("FFFFFFFF"), Qt::CaseInsensitive) == 0)
            rewritten = QStringLiteral("FFFFFFFE");
        else if (text == QLatin1String("00000000"))
            rewritten = QStringLiteral("00000001");
        else
            rewritten = text.toUpper();
    } else {
        return;
    }
    if (rewritten == text)
        return;
    // What the box cannot hold is never dropped unsaid.
    if (edit == ui->EditPersonName)
        ShowTip(ui->EditPersonName, NameTooLongTip());
    const int cursor = edit->cursorPosition();
    edit->setText(rewritten);
    edit->setCursorPosition(qMin(cursor, rewritten.size()));
}

void VisitorDetailInfoWidget::OnCalendarDateChanged(const QDateTime& date)
{
    Q_UNUSED(date)
    const QDateTime start = ui->dateTimeStartTm->dateTime();
    const QDateTime end = ui->dateTimeEndTm->dateTime();
    if (start.toMSecsSinceEpoch() >= end.toMSecsSinceEpoch()) {
        Notify(tr("Begin time can't exceed end time!"));
        QDateTime resetStart = QDateTime(QDate::currentDate(), QTime(0, 0, 0));
        QDateTime resetEnd = QDateTime(QDate::currentDate().addYears(10), QTime(23, 59, 59));
        if (m_editedCode != 0) {
            MeridModel::_PERSON stored;
            if (m_store && m_store->GetPersonByID(qint64(m_editedCode), stored)) {
                resetStart = stored.validFrom;
                resetEnd = stored.validTo;
            }
        }
        LXGUI::LXDateTimeEdit* changed = sender() == ui->dateTimeStartTm ? ui->dateTimeStartTm : ui->dateTimeEndTm;
        const QSignalBlocker blocker(changed);
        changed->setDateTime(changed == ui->dateTimeStartTm ? resetStart : resetEnd);
    }
    ShowDayCount();
}

void VisitorDetailInfoWidget::OnEditTimeChanged(const QString& strInput)
{
    if (!strInput.isEmpty() && strInput.toInt() > kMaxUseCount)
        ui->lineEditTime->setText(QString::number(kMaxUseCount));
}

bool VisitorDetailInfoWidget::GetPersonInfo(MeridModel::_PERSON& out)
{
    MeridModel::_PERSON result = m_loadedRecord;

    bool numeric = false;
    const quint64 loadedNumber = result.personId.toULongLong(&numeric, 10);
    if (result.personId.isEmpty() || !numeric || loadedNumber == 0) {
        const qint64 candidate = m_store ? m_store->GetMaxPersonIDFromDB() : 1;
        const QString candidateText = QString::number(candidate);
        if (quint64(candidate) >= kLargestNumber || (m_store && m_store->bCheckPersonIDIsExist(candidateText))) {
            Notify(tr("The ID has existted."));
            return false;
        }
        result.personId = candidateText;
    }

    result.personCode = m_editedCode != 0 ? qint64(m_editedCode)
                                          : (m_store ? m_store->GetTableAutoIncrementID(kPersonTable) : 0);

    const QString name = ui->EditPersonName->text().trimmed();
    if (name.isEmpty()) {
        if (isVisible())
            ShowTip(ui->EditPersonName, tr("Input name of person please."));
        else
            Notify(tr("Input name of person please."));
        return false;
    }
    result.name = name;

    const bool checkId = m_editedCode == 0 || result.personId != m_loadedId;
    if (checkId && m_store && m_store->bCheckPersonIDIsExist(result.personId)) {
        Notify(tr("The ID has existted."));
        return false;
    }

    const QString cardText = ui->EditPersonCardNO->text();
    if (cardText.isEmpty() || cardText == tr("It's successful to connect card readding.")
        || cardText == tr("It's failure to connect card readding."))
        result.cardNo.clear();
    else
        result.cardNo = (m_store ? m_store->GetActualCardNumber(cardText) : cardText).toUpper();

    result.certificateNo = ui->lineEditCetificateNO->text().trimmed();
    if (result.certificateNo.isEmpty() && result.cardNo.isEmpty()) {
        Notify(tr("User card and CertificateNumber cannot be empty!"));
        return false;
    }
    if (!result.certificateNo.isEmpty() && m_store) {
        MeridModel::_PERSON holder;
        m_store->GetPersonByCertificateNumber(result.certificateNo, holder);
        if (holder.personCode != 0 && holder.personCode != qint64(m_editedCode)) {
            Notify(tr("The number of CertificateNumber has existted."));
            return false;
        }
    }

    if (result.cardNo.isEmpty()) {
        for (quint64 i = 1; i <= kLargestNumber; ++i) {
            const QString candidate = FormatCardNumber(QString::number(i));
            if (!candidate.isEmpty() && !(m_store && m_store->bCheckCardIsExist(qint64(m_editedCode), candidate))) {
                result.cardNo = candidate;
                break;
            }
        }
        if (result.cardNo.isEmpty()) {
            ShowTip(ui->EditPersonCardNO, tr("User card can't be null."));
            return false;
        }
    } else if (m_store && m_store->bCheckCardIsExist(qint64(m_editedCode), result.cardNo)) {
        Notify(tr("The number of card has existted."));
        return false;
    }

    const int useCount = ui->lineEditTime->text().toInt();
    if (useCount > kMaxUseCount) {
        ShowTip(ui->EditPersonCardNO, tr("The time is less than 200."));
        return false;
    }
    result.useCount = useCount;

    result.cardType = kVisitorCard;
    result.certificateType = kIdentityCard;
    result.validFrom = ui->dateTimeStartTm->dateTime();
    result.validTo = ui->dateTimeEndTm->dateTime();
    result.visitTime = ui->dateTimeVisitor->dateTime();
    result.cardPassword.clear();
    result.phone = ui->lineEditPhone->text().trimmed();
    result.sex = ui->radioBtnRale->isChecked() ? 0 : 1;
    result.birthday = QDate::fromString(ui->dateEditBirthday->text(), QStringLiteral("yyyy-M-d"));

    StorePhotos(result);
    out = result;
    return true;
}
