/*
 * Builds the rows of menu-right labels and check boxes from the module table of UserRoleVudeve,
 * and holds a remark to its length limit. A box carries its position in that table; the toggle
 * handler turns the position back into a bit, updates the shared rights word and the summary box,
 * then shows or hides channel-right columns. CheckedRights reads the boxes themselves, not the
 * word. Rows must be filled after the editor has loaded its record, since both ticks and filter
 * depend on it.
 */
#include "UserMgrCtrl/RightEditor/menurightchecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>

#include "UserMgrCtrl/flowcontainer.h"
#include "UserMgrCtrl/lengthvalidator.h"
#include "UserMgrCtrl/quserrolechannelrightwnd.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "lxgui/lxcheckbox.h"
#include "qtalclientapp.h"

namespace {
constexpr const char* kRightIndex = "iIndexOfRight";
constexpr int kRemarkLength = 256;
} // namespace

// The rights pointer aims at a word the owner holds, so that word must outlive this object and be
// updated in place. The filter runs at each fill and so sees the role loaded at that moment.
MenuRightChecks::MenuRightChecks(FlowContainer* labels, FlowContainer* checks, QCheckBox* checkAll,
                                 QUserRoleChannelRightWnd* channelRights, int32_t* rights, RightFilter allowed,
                                 QObject* parent)
    : QObject(parent)
    , m_labels(labels)
    , m_checks(checks)
    , m_checkAll(checkAll)
    , m_channelRights(channelRights)
    , m_rights(rights)
    , m_allowed(std::move(allowed))
{
}

bool MenuRightChecks::HasRight(int bit) const
{
    return (uint32_t(*m_rights) & uint32_t(bit)) != 0;
}

void MenuRightChecks::FillLabels()
{
    m_labels->Clear();
    const QList<int> bits = UserRoleVudeve::GetModuleRights();
    const QStringList names = UserRoleVudeve::GetModuleNames();
    for (int i = 0; i < bits.size(); ++i) {
        // A granted right can still stay hidden: with 0x4000 set in the word but refused by the
        // filter, no label appears.
        if (!HasRight(bits.at(i)) || !m_allowed(bits.at(i)))
            continue;
        auto* label = new QLabel(names.value(i));
        label->setFixedWidth(130);
        m_labels->AddWidget(label);
    }
}

void MenuRightChecks::FillChecks(bool takeFocus)
{
    m_checks->Clear();
    const QList<int> bits = UserRoleVudeve::GetModuleRights();
    const QStringList names = UserRoleVudeve::GetModuleNames();
    for (int i = 0; i < bits.size(); ++i) {
        if (!m_allowed(bits.at(i)))
            continue;
        // A caption such as "Tour & Task" is text, not a shortcut marker.
        auto* box = new LXGUI::LXCheckBox(QString(names.value(i)).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Set before the connect below, so the initial tick does not count as a toggle and write
        // to the rights word.
        box->setChecked(HasRight(bits.at(i)));
        box->setFixedWidth(130);
        box->setProperty(kRightIndex, i);
        if (!takeFocus)
            box->setFocusPolicy(Qt::NoFocus);
        connect(box, &QCheckBox::stateChanged, this, &MenuRightChecks::OnCheckStateChanged);
        m_checks->AddWidget(box);
    }
    // Called directly, so sender() is null and just the summary box is brought up to date.
    OnCheckStateChanged();
}

void MenuRightChecks::OnCheckStateChanged()
{
    int count = 0;
    int checked = 0;
    for (QWidget* widget : m_checks->Widgets()) {
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            ++count;
            checked += box->isChecked() ? 1 : 0;
        }
    }
    // An empty row counts as Unchecked; 3 of 8 checked gives PartiallyChecked.
    m_checkAll->setCheckState(checked == 0 ? Qt::Unchecked
                                           : (checked == count ? Qt::Checked : Qt::PartiallyChecked));
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (box == nullptr)
        return;
    const int index = box->property(kRightIndex).toInt();
    const QList<int> bits = UserRoleVudeve::GetModuleRights();
    if (index < 0 || index >= bits.size())
        return;
    if (box->isChecked())
        *m_rights |= bits.at(index);
    else
        *m_rights &= ~bits.at(index);
    UpdateChannelRightColumns();
}

void MenuRightChecks::OnCheckAll()
{
    // Showing the partial state makes a QCheckBox tristate, so a click on the unchecked box can
    // stop at partial; that is taken as a wish for all.
    if (m_checkAll->checkState() == Qt::PartiallyChecked)
        m_checkAll->setCheckState(Qt::Checked);
    const bool on = m_checkAll->checkState() == Qt::Checked;
    for (QWidget* widget : m_checks->Widgets()) {
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            // Left connected, the first box ticked in a longer row would run the handler and turn
            // the summary box to partial halfway through.
            disconnect(box, &QCheckBox::stateChanged, this, &MenuRightChecks::OnCheckStateChanged);
            box->setChecked(on);
            connect(box, &QCheckBox::stateChanged, this, &MenuRightChecks::OnCheckStateChanged);
        }
    }
    UpdateChannelRightColumns();
}

void MenuRightChecks::UpdateChannelRightColumns()
{
    bool liveView = false;
    bool playback = false;
    // Boxes follow table order, so positions 0 and 1 can only be among the first two. With
    // position 0 filtered out these are 1 and 2, and the preview column is hidden.
    const QList<QWidget*> boxes = m_checks->Widgets().mid(0, 2);
    for (QWidget* widget : boxes) {
        auto* box = qobject_cast<QCheckBox*>(widget);
        if (box == nullptr || !box->isChecked())
            continue;
        const int index = box->property(kRightIndex).toInt();
        liveView = liveView || index == 0;
        playback = playback || index == 1;
    }
    m_channelRights->HidePreviewRight(!liveView);
    m_channelRights->HidePlaybackRights(!playback);
}

// A right that has no box comes back as 0, whatever the rights word held.
int32_t MenuRightChecks::CheckedRights() const
{
    const QList<int> bits = UserRoleVudeve::GetModuleRights();
    int32_t rights = 0;
    for (QWidget* widget : m_checks->Widgets()) {
        auto* box = qobject_cast<QCheckBox*>(widget);
        if (box == nullptr || !box->isChecked())
            continue;
        const int index = box->property(kRightIndex).toInt();
        if (index >= 0 && index < bits.size())
            rights |= bits.at(index);
    }
    return rights;
}

RemarkLengthKeeper::RemarkLengthKeeper(QTextEdit* edit, QObject* parent)
    : QObject(parent)
    , m_edit(edit)
{
    connect(m_edit, &QTextEdit::textChanged, this, &RemarkLengthKeeper::OnRemarkChanged);
}

void RemarkLengthKeeper::SetText(const QString& text)
{
    m_accepted = text;
    const QSignalBlocker blocker(m_edit);
    m_edit->setPlainText(text);
}

void RemarkLengthKeeper::OnRemarkChanged()
{
    QString text = m_edit->toPlainText();
    int pos = 0;
    if (LengthValidator(kRemarkLength).validate(text, pos) == QValidator::Acceptable) {
        m_accepted = text;
        return;
    }
    // setPlainText would emit textChanged and enter this slot again; it also resets the cursor,
    // hence the move to the end.
    disconnect(m_edit, &QTextEdit::textChanged, this, &RemarkLengthKeeper::OnRemarkChanged);
    m_edit->setPlainText(m_accepted);
    m_edit->moveCursor(QTextCursor::End);
    connect(m_edit, &QTextEdit::textChanged, this, &RemarkLengthKeeper::OnRemarkChanged);
    TalClientApp().AddNotification(QString(), tr("Remark length exceeds maximum."), 1);
}
