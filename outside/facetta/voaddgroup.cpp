/*
 * Checks a typed name and hands it to the owner by signal. Both saving buttons pass through
 * CheckName first; then either the dialog finishes the step itself, or it remembers in m_pending
 * which button was pressed and waits for CanCloseDialog. Refused keystrokes get a tool tip at the
 * field, refused names a message box.
 */
#include "facetta/voaddgroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QToolTip>

#include "lxgui/lxmessagebox.h"

namespace Facetta {

VoAddGroup::VoAddGroup(QWidget* parent) : LXGUI::LXCustomDialog(Ok | Other | Cancel, parent, LXDialog::CloseButton)
{
    auto* row = new QHBoxLayout(GetCentralWidget());
    row->setContentsMargins(20, 16, 20, 16);
    auto* label = new QLabel(tr("Name"), GetCentralWidget());
    m_name = new QLineEdit(GetCentralWidget());
    m_name->setObjectName(QStringLiteral("edtGroupName"));
    row->addWidget(label);
    row->addWidget(m_name, 1);
    SetButtonText(Ok, tr("OK"));
    SetButtonText(Cancel, tr("Cancel"));
    SetButtonText(Other, tr("Save and Continue"));
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &VoAddGroup::OnOk);
    connect(this, &LXCustomDialog::SignalOtherButtonClicked, this, &VoAddGroup::OnSaveAndNew);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QDialog::reject);
    // A character the pattern refuses, or text past the longest name (a paste is cut to it), is told at the box.
    connect(m_name, &QLineEdit::inputRejected, this, [this] {
        // The signal carries no reason, so it is inferred from the length: a field already full
        // gets the length message, whatever character was typed.
        const QString why = m_name->text().size() >= m_name->maxLength()
                                ? tr("The name is longer than %1 characters.").arg(m_name->maxLength())
                                : tr("The name contains characters that are not allowed.");
        QToolTip::showText(m_name->mapToGlobal(QPoint(0, m_name->height())), why, m_name);
    });
}

void VoAddGroup::SetToolTip(const QString& tip)
{
    m_name->setToolTip(tip);
    m_name->setPlaceholderText(tip);
}

void VoAddGroup::SetNameRegExp(const QRegExp& pattern)
{
    m_pattern = pattern;
    // A character the pattern refuses is not taken while typing: the operator sees at once which.
    delete m_name->validator();
    // The validator also lets through text that could still grow into a match, so a half-typed
    // name can stand in the field; the exact match in IsNameAccepted settles it.
    m_name->setValidator(pattern.isEmpty() ? nullptr : new QRegExpValidator(pattern, m_name));
}

void VoAddGroup::SetMaxLen(int length)
{
    m_name->setMaxLength(length);
}

QString VoAddGroup::GetName() const
{
    return m_name->text().trimmed();
}

bool VoAddGroup::IsNameAccepted(const QString& name) const
{
    // The length and the pattern are judged on the name as given, blanks at its ends included;
    // only the test for emptiness trims.
    if (name.trimmed().isEmpty() || name.size() > m_name->maxLength())
        return false;
    return m_pattern.isEmpty() || m_pattern.exactMatch(name);
}

void VoAddGroup::EmptyEditLine()
{
    m_name->clear();
}

bool VoAddGroup::CheckName()
{
    const QString name = m_name->text();
    if (IsNameAccepted(name))
        return true;
    // A refused name says why; the tool tip asks for the name of what is being made.
    QString why;
    if (name.trimmed().isEmpty())
        why = m_name->toolTip().isEmpty() ? tr("Please input the name!") : m_name->toolTip();
    else if (name.size() > m_name->maxLength())
        why = tr("The name is longer than %1 characters.").arg(m_name->maxLength());
    else
        why = tr("The name contains characters that are not allowed.");
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), why, LXGUI::LXMessageBox::Ok);
    m_name->setFocus();
    m_name->selectAll();
    return false;
}

void VoAddGroup::OnOk()
{
    if (!CheckName())
        return;
    if (!m_closeAfterSave) {
        // Set before the signal, since a directly connected receiver may call CanCloseDialog while
        // the emit is still running.
        m_pending = Pending::Ok;
        emit SignalNewName(GetName());
        return;
    }
    emit SignalNewName(GetName());
    accept();
}

void VoAddGroup::CanCloseDialog()
{
    // Taken and cleared before acting, so each hand-over is finished once; a call with nothing
    // pending does nothing.
    const Pending pending = m_pending;
    m_pending = Pending::None;
    if (pending == Pending::Ok) {
        accept();
    } else if (pending == Pending::SaveAndNew) {
        EmptyEditLine();
        m_name->setFocus();
    }
}

void VoAddGroup::OnSaveAndNew()
{
    if (!CheckName())
        return;
    // Read before the field is emptied below, as GetName takes the text straight from it.
    const QString name = GetName();
    if (!m_closeAfterSave) {
        m_pending = Pending::SaveAndNew;
        emit SignalSaveAndNew(m_parentId, name);
        return;
    }
    // The field is emptied before the signal here, so text a directly connected receiver puts into
    // it stays.
    EmptyEditLine();
    m_name->setFocus();
    emit SignalSaveAndNew(m_parentId, name);
}

} // namespace Facetta
