/*
 * Asks for the name of a new group and announces it with the NewGroup signal; creating the group
 * is left to whoever receives it. Both save buttons go through TrySave, which checks the name and
 * emits the signal, and differ only in what follows: one closes the dialog, the other empties the
 * field for the next name. The view data manager has to be set before saving, as names are checked
 * against it.
 */
#include "RealPlayCtrl/qaddgroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegExpValidator>
#include <QSpacerItem>
#include <QToolTip>
#include <QVBoxLayout>

#include "RealPlayCtrl/viewdatamanager.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxmessagebox.h"

QAddGroup::QAddGroup(QWidget* parent) : LXGUI::LXCustomDialog(Ok | Cancel | Other, parent, CloseButton)
{
    auto* form = new QWidget(GetCentralWidget());
    SetupUi(form);
    AddCentralWidget(form);
    SetTitle(tr("New Group"));
    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));
    SetButtonText(Other, tr("Save and Continue"));
    connect(this, &LXCustomDialog::SignalOtherButtonClicked, this, &QAddGroup::OnbtnSaveAndNew);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &QAddGroup::OnbtnSave);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QAddGroup::OnClose);
    // Needs the field that SetupUi creates, so it cannot move above that call. The dialog owns the
    // validator.
    m_edtName->setValidator(new QRegExpValidator(NameRegExp(), this));
    m_edtName->setMaxLength(MaxNameLength);
    resize(1, 1);
}

void QAddGroup::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("QAddGroup"));
    form->resize(403, 104);
    form->setWindowTitle(QStringLiteral("Form"));
    auto* vertical = new QVBoxLayout(form);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(36);
    vertical->setContentsMargins(18, 18, 18, 18);
    auto* horizontal = new QHBoxLayout;
    horizontal->setObjectName(QStringLiteral("horizontalLayout"));
    horizontal->setSpacing(10);
    auto* label = new QLabel(form);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumSize(0, 24);
    label->setMaximumSize(16777215, 24);
    label->setText(tr("Name:"));
    horizontal->addWidget(label);
    m_edtName = new Facetta::LXLineEditEx(form);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_edtName->setMinimumSize(0, 24);
    m_edtName->setMaximumSize(16777215, 24);
    horizontal->addWidget(m_edtName);
    vertical->addLayout(horizontal);
    vertical->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

QRegExp QAddGroup::NameRegExp()
{
    // The last range covers Greek up to the common Chinese characters. The star also accepts an
    // empty text, so TrySave has to test for a blank name itself.
    return QRegExp(QStringLiteral("^[a-zA-Z0-9._!@()\\[\\]{};',=+&^%~`\\- \\x0370-\\x9FA5]*$"), Qt::CaseSensitive,
                   QRegExp::RegExp);
}

bool QAddGroup::IsBlankName(const QString& text)
{
    // The wide space U+3000 lies in the range the validator accepts, so a name of nothing else
    // could be typed; it is taken out of a copy before the test.
    return IsBlankString(QString(text).remove(QChar(0x3000)));
}

bool QAddGroup::TrySave()
{
    const QString text = m_edtName->text();
    if (IsBlankName(text)) {
        QToolTip::showText(m_edtName->mapToGlobal(QPoint(0, 0)), tr("please input the group name !"), m_edtName);
        return false;
    }
    // Without a manager the name cannot be checked, so nothing is emitted and the dialog stays
    // open without a message.
    if (m_pViewDataManager == nullptr)
        return false;
    if (m_pViewDataManager->CheckViewGroupName(text, -1) != 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Group name is already exit!"),
                                             LXGUI::LXMessageBox::Yes);
        return false;
    }
    // Directly connected receivers run here, before the caller closes the dialog or clears the
    // field.
    emit NewGroup(text);
    return true;
}

void QAddGroup::OnbtnSave()
{
    if (TrySave())
        close();
}

void QAddGroup::OnbtnSaveAndNew()
{
    // Cleared only after success, so a refused name stays there to be corrected.
    if (TrySave())
        m_edtName->clear();
}

void QAddGroup::OnClose()
{
    close();
}
