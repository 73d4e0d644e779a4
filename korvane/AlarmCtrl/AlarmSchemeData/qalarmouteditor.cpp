/*
 * Keeps the alarm outputs linked to a scheme in m_outs, a map from a text key built out of the
 * channel identifier to the entry with its settings. Ticks in the device tree add and remove
 * entries, a click on a row makes its key the current one, and the switch and the time field then
 * write through CurrentEntry into that entry. SetLinkAlarmOuts replaces the map and redraws the
 * ticks; GetLinkAlarmOuts copies back the entries whose channel still exists. The constructor has
 * to build the form first, because the tree is placed inside one of its widgets.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmouteditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QSpacerItem>
#include <QStandardItem>
#include <QVBoxLayout>

#include "lxgui/lxlineedit.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"

namespace {
// Limits in seconds for the time field's validator. The lower one also goes into the tooltip; the
// upper one stands there as literal text, so a new maximum has to be entered in both places.
constexpr int kMinTime = 5;
constexpr int kMaxTime = 43200;
constexpr int kOutputKind = 3;   // source kind of an alarm output key

// Can be null; IsOnlineOutput and GetLinkAlarmOuts test for that before they use it.
MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}
} // namespace

// Plain pointers to the page's widgets and layouts. Qt's parent links own the objects, so deleting
// a Form frees just this struct and leaves the widgets to the page's own destruction.
struct QAlarmOutEditor::Form
{
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QWidget* wndTree = nullptr;
    QWidget* wndSetting = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label = nullptr;
    LXGUI::LXSwitchButton* btnAutoOpen = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    LXGUI::LXLineEdit* edtTime = nullptr;
    QLabel* label_3 = nullptr;

    void setupUi(QWidget* page)
    {
        if (page->objectName().isEmpty())
            page->setObjectName(QStringLiteral("QAlarmOutEditor"));
        page->resize(1075, 623);
        page->setWindowTitle(QStringLiteral("Form"));
        horizontalLayout_4 = new QHBoxLayout(page);
        horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
        horizontalLayout_4->setSpacing(10);
        horizontalLayout_4->setContentsMargins(10, 10, 10, 10);
        wndTree = new QWidget(page);
        wndTree->setObjectName(QStringLiteral("wndTree"));
        // Equal minimum and maximum widths pin the tree, so extra room goes to the settings side.
        wndTree->setMinimumSize(200, 0);
        wndTree->setMaximumSize(200, 16777215);
        horizontalLayout_4->addWidget(wndTree);
        wndSetting = new QWidget(page);
        wndSetting->setObjectName(QStringLiteral("wndSetting"));
        verticalLayout = new QVBoxLayout(wndSetting);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(10);
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setSpacing(10);
        label = new QLabel(wndSetting);
        label->setObjectName(QStringLiteral("label"));
        horizontalLayout_2->addWidget(label);
        btnAutoOpen = new LXGUI::LXSwitchButton(wndSetting);
        btnAutoOpen->setObjectName(QStringLiteral("btnAutoOpen"));
        btnAutoOpen->setMinimumSize(36, 0);
        btnAutoOpen->setMaximumSize(36, 16777215);
        horizontalLayout_2->addWidget(btnAutoOpen);
        horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout_2);

        horizontalLayout_3 = new QHBoxLayout();
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        label_2 = new QLabel(wndSetting);
        label_2->setObjectName(QStringLiteral("label_2"));
        horizontalLayout_3->addWidget(label_2);
        horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout_3);

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        edtTime = new LXGUI::LXLineEdit(wndSetting);
        edtTime->setObjectName(QStringLiteral("edtTime"));
        edtTime->setMaximumWidth(120);
        horizontalLayout->addWidget(edtTime);
        label_3 = new QLabel(wndSetting);
        label_3->setObjectName(QStringLiteral("label_3"));
        horizontalLayout->addWidget(label_3);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout);

        verticalLayout->addItem(new QSpacerItem(20, 502, QSizePolicy::Minimum, QSizePolicy::Expanding));
        horizontalLayout_4->addWidget(wndSetting);
        retranslateUi();
    }

    void retranslateUi()
    {
        // Form is no QObject, so the texts are looked up in the translation context of
        // QAlarmOutEditor.
        label->setText(QAlarmOutEditor::tr("Auto Open:"));
        label_2->setText(QAlarmOutEditor::tr("Last Time:"));
        label_3->setText(QAlarmOutEditor::tr("Seconds"));
    }
};

QAlarmOutEditor::QAlarmOutEditor(QWidget* parent) : QWidget(parent), m_ui(new Form)
{
    m_ui->setupUi(this);
    InitTree();
    // The validator is a child of the field because setValidator takes no ownership. OnTimeEdited
    // and eventFilter call it without a null test, so the field must keep one for its whole life.
    m_ui->edtTime->setValidator(new QIntValidator(kMinTime, kMaxTime, m_ui->edtTime));
    m_ui->edtTime->setToolTip(tr("%1s - 43200s").arg(kMinTime));
    m_ui->edtTime->installEventFilter(this);
    connect(m_ui->btnAutoOpen, &QAbstractButton::toggled, this, &QAlarmOutEditor::OnToolBtnClicked);
    // textEdited is raised by the user's typing and not by setText or clear, so filling or
    // emptying the field from code writes nothing into an entry.
    connect(m_ui->edtTime, &QLineEdit::textEdited, this, &QAlarmOutEditor::OnTimeEdited);
    EnableSetting(false);
}

QAlarmOutEditor::~QAlarmOutEditor()
{
    delete m_ui;
}

void QAlarmOutEditor::InitTree()
{
    m_model = new MeridModel::GroupTreeModel(Devices(), 0, m_ui->wndTree);
    m_tree = new MeridComponent::GroupTreeCtrl(m_ui->wndTree);
    m_tree->SetDeviceManager(Devices());
    m_tree->SetModel(m_model);
    m_tree->SetDragDropMode(0);
    m_tree->HideNodeEmap(true);
    m_tree->EnableCheckBox(true);
    m_tree->SetSearchVisible(true);
    // Every device is listed; below it only its alarm outputs.
    m_tree->AddChannelWhiteList(MeridLogic::ChannelAlarmOutput);
    for (const int type : {1, 2, 3, 5, 6, 0})
        m_tree->AddChannelBlackList(type);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalChecked, this, &QAlarmOutEditor::OnGroupTreeChkChanged);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &QAlarmOutEditor::OnGroupTreeClicked);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalSearchChanged, this, &QAlarmOutEditor::OnSearchChanged);
    auto* box = new QHBoxLayout(m_ui->wndTree);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->addWidget(m_tree);
}

// The identifier and the source kind come first, followed by two zero fields: channel 17 gives
// "17$3$0$0".
QString QAlarmOutEditor::MakeAlarmOutKey(qint64 channelId)
{
    return QStringLiteral("%1$%2$0$0").arg(channelId).arg(kOutputKind);
}

// Needs four fields, a numeric first one and a second equal to kOutputKind; the last two are not
// looked at. "17$3$0$0" gives 17, "17$2$0$0" gives -1 for its kind and "17$3" gives -1 for having
// two fields. A negative identifier in the text comes through as it is, so a caller tests for >=
// 0.
qint64 QAlarmOutEditor::ParseAlarmOutKey(const QString& key)
{
    const QStringList fields = key.split(QLatin1Char('$'));
    if (fields.size() != 4)
        return -1;
    bool kindOk = false;
    bool idOk = false;
    const int kind = fields.at(1).toInt(&kindOk);
    const qint64 id = fields.at(0).toLongLong(&idOk);
    return kindOk && idOk && kind == kOutputKind ? id : -1;
}

// Null gives false, so the tree's selected item can be passed in untested. The 3 is a node kind of
// the tree model, not the key's source kind kOutputKind, although the numbers agree.
bool QAlarmOutEditor::IsOutputNode(const QStandardItem* item)
{
    return item != nullptr && item->data(MeridModel::TreeRoleNodeKind).toInt() == 3 &&
           item->data(MeridModel::TreeRoleChannelType).toInt() == MeridLogic::ChannelAlarmOutput;
}

bool QAlarmOutEditor::IsOnlineOutput(const QStandardItem* item) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (!IsOutputNode(item) || devices == nullptr)
        return false;
    MeridLogic::ChannelRecord channel;
    // GetChannel answers 0 on success, and the order of the && makes sure m_deviceId is read after
    // the record has been filled.
    return devices->GetChannel(item->data(MeridModel::TreeRoleNodeId).toLongLong(), channel) == 0 &&
           devices->IsDeviceOnline(channel.m_deviceId);
}

void QAlarmOutEditor::SetLinkAlarmOuts(const QList<LinkAlarmOut_t>& outs)
{
    m_outs.clear();
    // A key listed twice ends up in the map once, with the later entry's settings, because insert
    // replaces.
    for (const LinkAlarmOut_t& out : outs)
        m_outs.insert(out.strLinkAlarmID, out);
    RefreshCheckState();
}

// Entries whose channel is gone or is of another kind stay in m_outs and are just left out of the
// result; without a device manager the result is empty. Keys sort as text, so "10$3$0$0" comes
// before "9$3$0$0".
int QAlarmOutEditor::GetLinkAlarmOuts(QList<LinkAlarmOut_t>& outs)
{
    outs.clear();
    MeridLogic::IDeviceManager* devices = Devices();
    for (auto it = m_outs.begin(); it != m_outs.end(); ++it) {
        it->strLinkAlarmID = it.key();
        MeridLogic::ChannelRecord channel;
        const qint64 channelId = ParseAlarmOutKey(it.key());
        if (devices != nullptr && channelId >= 0 && devices->GetChannel(channelId, channel) == 0 &&
            channel.m_kind == MeridLogic::ChannelAlarmOutput)
            outs.append(it.value());
    }
    return 0;
}

// Switching off also blanks both controls. Switching on leaves their contents alone, so a caller
// that enables the pane has to fill it through ShowEntry.
void QAlarmOutEditor::EnableSetting(bool enable)
{
    m_ui->wndSetting->setEnabled(enable);
    if (!enable) {
        m_ui->btnAutoOpen->setToggle(false);
        m_ui->edtTime->clear();
    }
}

void QAlarmOutEditor::ShowEntry(const LinkAlarmOut_t& entry)
{
    m_ui->btnAutoOpen->setToggle(entry.bAutoOpen);
    m_ui->edtTime->setText(QString::number(entry.Time));
}

void QAlarmOutEditor::RefreshCheckState()
{
    EnableSetting(false);
    std::vector<QStandardItem*> items;
    std::vector<QStandardItem*> unchecked;
    // Ticked and unticked rows are gathered into one list before any tick changes, because
    // setCheckState below can move a row from one group to the other.
    m_tree->GetAllCheckedItem(items);
    m_tree->GetAllUnCheckedItem(unchecked);
    items.insert(items.end(), unchecked.begin(), unchecked.end());
    for (QStandardItem* item : items) {
        if (!IsOutputNode(item))
            continue;
        // The map decides and the tick follows. There is no online test here, so an output that is
        // already linked shows its tick while its device is offline.
        const bool linked = m_outs.contains(MakeAlarmOutKey(item->data(MeridModel::TreeRoleNodeId).toLongLong()));
        item->setCheckState(linked ? Qt::Checked : Qt::Unchecked);
        m_tree->UpdateSelectedState(item, linked);
        if (linked && item == m_tree->GetSelectedItem())
            EnableSetting(true);
    }
    if (const LinkAlarmOut_t* entry = CurrentEntry())
        ShowEntry(*entry);
}

void QAlarmOutEditor::OnGroupTreeChkChanged(const QModelIndex& index, bool checked)
{
    m_tree->UpdateSelectedState(m_tree->GetSelectedItem(), checked);
    std::vector<QStandardItem*> on;
    std::vector<QStandardItem*> off;
    // The tree is asked for both the ticked and the unticked rows of the index, since one click
    // may concern several; rows that are not outputs drop out in apply.
    m_tree->GetCheckedItem(index, on);
    m_tree->GetUnCheckedItem(index, off);
    auto apply = [this](QStandardItem* item, bool linked) {
        if (!IsOutputNode(item))
            return;
        const QString key = MakeAlarmOutKey(item->data(MeridModel::TreeRoleNodeId).toLongLong());
        // Only outputs of online devices are linked; an existing link keeps its settings.
        if (linked && IsOnlineOutput(item)) {
            if (!m_outs.contains(key)) {
                LinkAlarmOut_t entry;
                entry.strLinkAlarmID = key;
                m_outs.insert(key, entry);
            }
        } else {
            // Removing a key that is not in the map does nothing, so no test is needed. If the
            // current entry goes, CurrentEntry finds nothing and later edits in the pane are
            // dropped.
            m_outs.remove(key);
        }
    };
    for (QStandardItem* item : on)
        apply(item, true);
    for (QStandardItem* item : off)
        apply(item, false);
}

void QAlarmOutEditor::OnGroupTreeClicked(const QModelIndex& /*index*/, int /*button*/)
{
    const QStandardItem* item = m_tree->GetSelectedItem();
    // The key is cleared before the controls are blanked. Otherwise a toggled signal raised by the
    // reset would reach OnToolBtnClicked and write "off" into the entry that was current until
    // now.
    m_currentKey.clear();
    EnableSetting(false);
    // A linked output whose device is offline keeps its entry, but a click on it leaves the pane
    // disabled.
    if (!IsOnlineOutput(item))
        return;
    const QString key = MakeAlarmOutKey(item->data(MeridModel::TreeRoleNodeId).toLongLong());
    if (!m_outs.contains(key))
        return;
    EnableSetting(true);
    m_currentKey = key;
    ShowEntry(m_outs.value(key));
}

void QAlarmOutEditor::OnSearchChanged()
{
    // Ticks are set again from m_outs, so they agree with the map whatever the search did to the
    // rows.
    RefreshCheckState();
}

// Looks the key up at each call instead of keeping a pointer, so a key that outlives its entry
// gives null and not a dangling address. The result is good until the map next changes; use it at
// once.
LinkAlarmOut_t* QAlarmOutEditor::CurrentEntry()
{
    auto it = m_currentKey.isEmpty() ? m_outs.end() : m_outs.find(m_currentKey);
    return it != m_outs.end() ? &it.value() : nullptr;
}

void QAlarmOutEditor::OnToolBtnClicked()
{
    if (LinkAlarmOut_t* entry = CurrentEntry())
        entry->bAutoOpen = m_ui->btnAutoOpen->isChecked();
}

void QAlarmOutEditor::OnTimeEdited()
{
    LinkAlarmOut_t* entry = CurrentEntry();
    if (entry == nullptr)
        return;
    // validate takes its arguments by reference and may change them, hence the local copies.
    // Typing 45 passes through 4, which is below the minimum and not acceptable, so the entry
    // keeps its old time until the 5 arrives and 45 is stored.
    QString text = m_ui->edtTime->text();
    int position = 0;
    if (m_ui->edtTime->validator()->validate(text, position) == QValidator::Acceptable)
        entry->Time = text.toInt();
}

bool QAlarmOutEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->edtTime && event->type() == QEvent::FocusOut) {
        const LinkAlarmOut_t* entry = CurrentEntry();
        QString text = m_ui->edtTime->text();
        int position = 0;
        // A time out of range is never kept: the field shows the stored one again.
        if (entry != nullptr && m_ui->edtTime->validator()->validate(text, position) != QValidator::Acceptable)
            m_ui->edtTime->setText(QString::number(entry->Time));
    }
    // The event is passed on, because the field still has to do its own focus handling.
    return QWidget::eventFilter(watched, event);
}
