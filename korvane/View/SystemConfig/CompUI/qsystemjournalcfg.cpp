/*
 * Shows one number field and carries its value between the screen and LogHoldTime in the settings
 * store. The constructor builds the row, then adds the validator and the default. Saving and
 * comparing read the field's text afresh, so the class keeps no second copy of the number.
 */
#include "View/SystemConfig/CompUI/qsystemjournalcfg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "System/qsystem.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"

namespace {
const int kNoticeButton = 0x4000;
const int kDefaultDays = 30;
} // namespace

QSystemJournalCfg::QSystemJournalCfg(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    // One digit from 1 to 9 and up to two more: 7 and 365 match, 0 and 1000 do not. While typing,
    // an empty field is still tolerated as unfinished input, so SaveConfig has to test the number
    // again.
    m_validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[1-9][0-9]{0,2}$")), this);
    lineEdit->setValidator(m_validator);
    // SaveConfig puts this text into its message as the allowed range, so it must agree with the
    // validator.
    lineEdit->setToolTip(tr("1-999 days"));
    RestoreDefault();
}

void QSystemJournalCfg::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QSystemJournalCfg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(436, 24);

    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Jounal Saved Time: "), this);
    label->setObjectName(QStringLiteral("label"));
    row->addWidget(label);
    lineEdit = new LXGUI::LXLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedHeight(24);
    row->addWidget(lineEdit);
    auto* label_2 = new QLabel(tr("Days"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    row->addWidget(label_2);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* lblTip = new QLabel(tr("Active after Restart"), this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    row->addWidget(lblTip);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

bool QSystemJournalCfg::SaveConfig()
{
    // Not a number (an empty field included) counts as 0.
    const int days = lineEdit->text().toInt();
    if (days < 1) {
        LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"),
                                             tr("Journal save time should be within %1.").arg(lineEdit->toolTip()),
                                             kNoticeButton);
        return false;
    }
    // Just the lower bound is tested above, because typed text cannot grow past three digits.
    QSystem::GetInstance()->m_SystemConfig.LogHoldTime = days;
    return true;
}

void QSystemJournalCfg::LoadConfig()
{
    lineEdit->setText(QString::number(QSystem::GetInstance()->m_SystemConfig.LogHoldTime));
}

void QSystemJournalCfg::RestoreDefault()
{
    lineEdit->setText(QString::number(kDefaultDays));
}

bool QSystemJournalCfg::IsChanged()
{
    // An emptied field reads as 0 and so differs from a stored 30.
    return lineEdit->text().toInt() != QSystem::GetInstance()->m_SystemConfig.LogHoldTime;
}
