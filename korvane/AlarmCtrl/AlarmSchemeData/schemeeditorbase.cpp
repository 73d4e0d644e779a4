/*
 * Keeps a map of alarm schemes by source and type in step with what an editor page shows. Both
 * selection slots take the same path: save the shown scheme under the old key, change the key,
 * then show the scheme of the new one. Saving, showing and refreshing the marks are left to the
 * derived page's overrides. SetSharedWidgets has to run before the tree, the settings panel, the
 * kind button or the switch is used, since those pointers start null and only eventFilter checks
 * for that.
 */
#include "AlarmCtrl/AlarmSchemeData/schemeeditorbase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QTreeWidget>

#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "lxgui/lxswitchbutton.h"

namespace {
// The mark column of the alarm-input tree.
constexpr int kMarkColumnWidth = 28;
// OptionColumn recognises the separators of its previous run by this object name, so no other
// widget in that layout may carry it.
const char kSeparatorName[] = "separator";
} // namespace

SchemeEditorBase::SchemeEditorBase(QWidget* parent) : QFrame(parent) {}

QTreeWidget* SchemeEditorBase::NewAlarmInTree(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QStringLiteral("treeAlarmIn"));
    tree->setColumnCount(2);
    tree->setHeaderLabels({QStringLiteral("1"), QStringLiteral("2")});
    tree->header()->setVisible(false);
    tree->header()->setDefaultSectionSize(90);
    tree->setIndentation(10);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return tree;
}

void SchemeEditorBase::SetSharedWidgets(QTreeWidget* alarmInTree, QWidget* settings, QAbstractButton* alarmInKind,
                                        LXGUI::LXSwitchButton* openStatus)
{
    m_alarmInTree = alarmInTree;
    m_settings = settings;
    m_alarmInKind = alarmInKind;
    m_openStatus = openStatus;
}

// --- the key and scheme in use ---------------------------------------------------------------------------

bool SchemeEditorBase::KeyInUse(bool alarmInKind, AlarmEventKey_t& key) const
{
    // The alarm-input key needs only a source here, while the source's key also needs a type of 0
    // or more. With the alarm-input kind in use but no input chosen, the first test fails and the
    // source's key is tried next.
    if (alarmInKind && !m_alarmInKey.strEventSource.isEmpty())
        key = m_alarmInKey;
    else if (!m_currentKey.strEventSource.isEmpty() && m_currentKey.AlarmType >= 0)
        key = m_currentKey;
    else
        return false;
    return true;
}

AlarmEventKey_t SchemeEditorBase::ShownKey() const
{
    // Unlike KeyInUse this does not fall back: with the alarm-input kind checked and no input
    // chosen the key has an empty source, for which SchemeToShow gives a default scheme.
    return m_alarmInKind->isChecked() ? m_alarmInKey : m_currentKey;
}

AlarmScheme_t SchemeEditorBase::SchemeToShow(const AlarmEventKey_t& key)
{
    if (key.strEventSource.isEmpty() || key.AlarmType < 0)
        return AlarmScheme_t();
    return m_schemes[key];
}

void SchemeEditorBase::ApplyOpenStatus()
{
    AlarmEventKey_t key;
    if (!KeyInUse(m_alarmInKind->isChecked(), key))
        return;
    // Only the open flag is written. A key that has no entry yet gets a default scheme first,
    // through operator[].
    m_schemes[key].bOpen = m_openStatus->isToggled();
    RefreshSchemeMarks();
}

bool SchemeEditorBase::IsSchemeOpen(const AlarmEventKey_t& key) const
{
    const auto found = m_schemes.constFind(key);
    return found != m_schemes.constEnd() && found->bOpen;
}

void SchemeEditorBase::CopySchemes(const QString& source, QList<QString> targets, const QList<int>& types)
{
    if (source.isEmpty())
        return;
    // The source must not stay among its own targets: when its scheme is a default one, the loop
    // below would remove the source's own entry. The list is taken by value, so the caller's is
    // not changed.
    targets.removeOne(source);
    for (const int type : types) {
        const auto found = m_schemes.constFind(AlarmEventKey_t(source, type));
        const bool worthCopying = found != m_schemes.constEnd() && !IsAlarmSchemeDefault(&found.value());
        // Copied out of the map before the inner loop, because insert and remove there change the
        // very map that found points into.
        const AlarmScheme_t scheme = worthCopying ? found.value() : AlarmScheme_t();
        for (const QString& target : qAsConst(targets)) {
            if (worthCopying)
                m_schemes.insert(AlarmEventKey_t(target, type), scheme);
            else
                m_schemes.remove(AlarmEventKey_t(target, type));
        }
    }
    RefreshSchemeMarks();
}

// --- operator actions ------------------------------------------------------------------------------------

void SchemeEditorBase::OnTypeSelectionChanged(QString /*text*/, int type)
{
    if (type == m_currentKey.AlarmType)
        return;
    // Has to come before the type changes, as saving goes by the key in use; the other way round
    // the old type's settings would land under the new type.
    SaveCurrentScheme();
    m_currentKey.AlarmType = type;
    ShowCurrentScheme();
}

void SchemeEditorBase::OnAlarmInChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current == previous)
        return;
    SaveCurrentScheme();
    // The device item at the top carries no source, so choosing it disables the settings just as
    // having no current item does.
    const QString source = current != nullptr ? current->data(0, Qt::UserRole).toString() : QString();
    m_settings->setEnabled(!source.isEmpty());
    m_alarmInKey.strEventSource = source;
    ShowCurrentScheme();
}

// --- the alarm-input tree --------------------------------------------------------------------------------

void SchemeEditorBase::FillAlarmInTree(const QString& deviceName, const QList<QPair<QString, QString>>& inputs)
{
    // Nothing is cleared here, and MarkAlarmInputs looks only at the first top item, so the tree
    // should be empty on entry. With no inputs child(0) is null and no input becomes current.
    QTreeWidget* tree = m_alarmInTree;
    auto* top = new QTreeWidgetItem(tree);
    top->setText(0, deviceName);
    top->setIcon(0, QIcon(QStringLiteral("./Skin/theme1/AlarmCtrl/device.png")));
    for (const auto& input : inputs) {
        auto* child = new QTreeWidgetItem(top);
        child->setText(0, input.first);
        child->setData(0, Qt::UserRole, input.second);
        child->setIcon(0, QIcon(QStringLiteral("./Skin/theme1/AlarmCtrl/alarm.png")));
        auto* holder = new QWidget(tree->viewport());
        holder->setFixedHeight(24);
        auto* box = new QHBoxLayout(holder);
        box->setContentsMargins(0, 0, 0, 0);
        auto* mark = new QLabel(holder);
        mark->setObjectName(QStringLiteral("lblMark"));
        mark->setFixedSize(16, 16);
        mark->hide();
        box->addWidget(mark);
        box->addStretch();
        tree->setItemWidget(child, 1, holder);
    }
    // Only now, so that the change it reports names an input that carries its source.
    tree->setCurrentItem(top->child(0));
    tree->expandAll();
}

void SchemeEditorBase::MarkAlarmInputs(int alarmType)
{
    QTreeWidgetItem* top = m_alarmInTree->topLevelItem(0);
    for (int i = 0; top != nullptr && i < top->childCount(); ++i) {
        QTreeWidgetItem* child = top->child(i);
        const QString source = child->data(0, Qt::UserRole).toString();
        SetAlarmInMark(child, !source.isEmpty() && IsSchemeOpen(AlarmEventKey_t(source, alarmType)));
    }
}

void SchemeEditorBase::SetAlarmInMark(QTreeWidgetItem* item, bool on)
{
    // Items without a holder widget, such as the device item, have no mark and are passed over.
    QWidget* holder = m_alarmInTree->itemWidget(item, 1);
    QLabel* mark = holder != nullptr ? holder->findChild<QLabel*>() : nullptr;
    if (mark != nullptr)
        mark->setVisible(on);
}

void SchemeEditorBase::FitAlarmInColumns()
{
    QTreeWidget* tree = m_alarmInTree;
    // The first column takes what the mark column leaves: a viewport 200 wide gives 172 and 28.
    tree->setColumnWidth(0, tree->viewport()->width() - kMarkColumnWidth);
    tree->setColumnWidth(1, kMarkColumnWidth);
}

bool SchemeEditorBase::eventFilter(QObject* watched, QEvent* event)
{
    // Takes effect once this object is installed as an event filter on the tree's viewport. The
    // resize is only observed and still reaches the viewport.
    if (m_alarmInTree != nullptr && watched == m_alarmInTree->viewport() && event->type() == QEvent::Resize)
        FitAlarmInColumns();
    return QFrame::eventFilter(watched, event);
}

// --- the option panel ------------------------------------------------------------------------------------

QList<QWidget*> SchemeEditorBase::OptionColumn(QLayout* layout, QButtonGroup* kinds, QWidget* chooser, QWidget* panel)
{
    // takeAt hands over the layout item but not its widget, so buttons and chooser survive while
    // the old separators, made anew on each run, are deleted.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->widget() != nullptr && item->widget()->objectName() == QLatin1String(kSeparatorName))
            delete item->widget();
        delete item;
    }
    // For visible buttons A, B and C with B checked, the loop gives A, separator, B, chooser, C,
    // separator, and the last separator is then dropped.
    QList<QWidget*> column;
    for (QAbstractButton* button : kinds->buttons()) {
        // isHidden looks at the button's own flag, so a button still counts while the panel itself
        // is not on screen yet.
        if (button->isHidden())
            continue;
        column.append(button);
        if (button->isChecked()) {
            column.append(chooser);
        } else {
            auto* separator = new QWidget(panel);
            separator->setObjectName(QLatin1String(kSeparatorName));
            separator->setFixedHeight(2);
            column.append(separator);
        }
    }
    if (!column.isEmpty() && column.last()->objectName() == QLatin1String(kSeparatorName))
        delete column.takeLast();
    // A chooser that no visible kind opens stays out of sight rather than lying loose over the panel.
    chooser->setVisible(column.contains(chooser));
    return column;
}
