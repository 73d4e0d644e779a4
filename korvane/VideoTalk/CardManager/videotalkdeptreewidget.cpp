#include "VideoTalk/CardManager/videotalkdeptreewidget.h"

#include <algorithm>

#include <QCursor>
#include <QHeaderView>
#include <QIcon>
#include <QMetaType>
#include <QPixmap>
#include <QTreeWidgetItemIterator>

#include "VideoTalk/CardManager/videotalklistitemdelegate.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/CardManager/videotalkrelatedevicedlg.h"
#include "View/Common/addgroup.h"
#include "lxgui/lxmessagebox.h"
#include "ui_videotalkdeptreewidget.h"

namespace {
const char kGroupIcon[] = "./Skin/theme1/real/Group.png";
const char kButtonStrip[] = "./Skin/theme1/vudeve/ptz.png";
constexpr int kButtonCell = 24;
constexpr int kAddButtonRow = 24;
constexpr int kDelButtonRow = 342;

// The four state images of a button from one row of the strip; the checked image stays empty.
void SetButtonRow(PixmapButtonEx* button, const QPixmap& strip, int y)
{
    QPixmap cells[4];
    for (int i = 0; i < 4; ++i)
        cells[i] = strip.copy(i * kButtonCell, y, kButtonCell, kButtonCell);
    button->SetPixmaps(cells[0], cells[1], cells[2], cells[3], QPixmap());
}
} // namespace

VideoTalkDepTreeWidget::VideoTalkDepTreeWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::VideoTalkDepTreeWidget)
    , m_store(VideoTalkPersonDataManage::Instance())
    , m_curOrganization(EmptyRecord())
{
    qRegisterMetaType<int64_t>("int64_t");
    m_ui->setupUi(this);
    m_ui->m_pBtnAddDepartment->setText(QString());
    m_ui->m_pBtnDelDepartment->setText(QString());
    m_ui->btnSyncDepFromDeviceTree->setText(QString());

    ACSTreeWidget* tree = m_ui->treeDepartment;
    tree->setColumnCount(1);
    tree->header()->hide();
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    tree->setAnimated(true);
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setItemDelegateForColumn(0, new VideoTalkListItemDelegate(tree));
    m_ui->m_pSearchTreeBar->clear();
    SetupButtons();

    m_pAddDialog = new AddGroup(this, 3);
    m_pAddDialog->SetTitle(tr("Add organization"));
    m_pAddDialog->SetIsCloseAfterSave(false);

    connect(tree, &ACSTreeWidget::sgnclickTree, this, &VideoTalkDepTreeWidget::OnClicked);
    connect(tree, &QTreeWidget::itemClicked, this, &VideoTalkDepTreeWidget::OnClickDepTreeItem);
    connect(tree, &QTreeWidget::itemChanged, this, &VideoTalkDepTreeWidget::OnItemChanged);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &VideoTalkDepTreeWidget::OnDoubleClickDepTreeItem);
    connect(tree, &QTreeWidget::itemExpanded, this, &VideoTalkDepTreeWidget::OnItemExpanded);
    connect(m_ui->btnSyncDepFromDeviceTree, &QPushButton::clicked, this,
            &VideoTalkDepTreeWidget::OnSyncDepFromDeviceTree);
    connect(m_ui->m_pSearchTreeBar, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &VideoTalkDepTreeWidget::OnClickDepartmentTreeSeartchBtn);
    connect(m_pAddDialog, &Facetta::VoAddGroup::SignalNewName, this, &VideoTalkDepTreeWidget::OnNewDepartment);
    connect(m_pAddDialog, &Facetta::VoAddGroup::SignalSaveAndNew, this,
            &VideoTalkDepTreeWidget::OnSaveAndNewDepartment);
}

VideoTalkDepTreeWidget::~VideoTalkDepTreeWidget()
{
    delete m_pRelateDialog;
}

void VideoTalkDepTreeWidget::SetupButtons()
{
    // The operations of the buttons are reached through the menus; the buttons keep their looks.
    m_ui->m_pBtnAddDepartment->hide();
    m_ui->m_pBtnDelDepartment->hide();
    m_ui->btnSyncDepFromDeviceTree->hide();
    const QPixmap strip(QString::fromLatin1(kButtonStrip));
    SetButtonRow(m_ui->m_pBtnAddDepartment, strip, kAddButtonRow);
    SetButtonRow(m_ui->m_pBtnDelDepartment, strip, kDelButtonRow);
}

void VideoTalkDepTreeWidget::ReloadOrganizations(int)
{
    m_oldName.clear();
    m_ignoreNextChange = false;
    std::vector<VideoTalkOrganization_t>().swap(m_organizations);
    m_store->LoadOrganizations();
    m_store->GetOrganizations(m_organizations);
    RebuildTree(false);
}

int64_t VideoTalkDepTreeWidget::GetCurrentOrganizationId()
{
    QTreeWidgetItem* item = FirstSelectedItem();
    if (!item)
        return 0;
    const int64_t id = GetItemOrganizationId(item);
    LoadCurrentOrganization(m_curOrganization, id);
    return id;
}

void VideoTalkDepTreeWidget::SelectFirstOrganization()
{
    if (!FirstSelectedItem() && m_ui->treeDepartment->topLevelItemCount() > 0)
        m_ui->treeDepartment->topLevelItem(0)->setSelected(true);
}

void VideoTalkDepTreeWidget::SetEditable(bool editable)
{
    m_editable = editable;
}

QString VideoTalkDepTreeWidget::GetSelectedOrganizationPath()
{
    QTreeWidgetItem* item = FirstSelectedItem();
    if (!item)
        return QString();
    VideoTalkOrganization_t record;
    return GetItemOrganization(item, record);
}

void VideoTalkDepTreeWidget::DeselectAll()
{
    m_ui->treeDepartment->clearSelection();
}

bool VideoTalkDepTreeWidget::HasTopLevelItemNamed(const QString& name)
{
    const QString wanted = name.toUpper();
    for (int i = 0; i < m_ui->treeDepartment->topLevelItemCount(); ++i) {
        if (m_ui->treeDepartment->topLevelItem(i)->text(0).toUpper() == wanted)
            return true;
    }
    return false;
}

void VideoTalkDepTreeWidget::RebuildTree(bool noSelect)
{
    m_ignoreNextChange = false;
    m_curOrganization = EmptyRecord();
    m_pCurItem = nullptr;
    m_ui->treeDepartment->clear();
    m_placedIds.clear();
    BuildItems(nullptr, CollectTopLevel());
    if (!noSelect && m_ui->treeDepartment->topLevelItemCount() > 0)
        m_ui->treeDepartment->topLevelItem(0)->setSelected(true);
    m_ui->m_pSearchTreeBar->show();
}

std::vector<VideoTalkOrganization_t> VideoTalkDepTreeWidget::CollectTopLevel()
{
    std::vector<VideoTalkOrganization_t> top;
    for (const VideoTalkOrganization_t& org : m_organizations) {
        if (org.parentId <= 0) {
            top.push_back(org);
            m_placedIds << org.id;
        }
    }
    return top;
}

std::vector<VideoTalkOrganization_t> VideoTalkDepTreeWidget::CollectChildren(const VideoTalkOrganization_t& org)
{
    // childIds is an ordered set: ascending identifiers. An identifier is placed once, so a loop in the
    // links cannot make the build run without end.
    std::vector<VideoTalkOrganization_t> children;
    for (int64_t childId : org.childIds) {
        if (m_placedIds.contains(childId))
            continue;
        for (const VideoTalkOrganization_t& candidate : m_organizations) {
            if (candidate.id == childId) {
                children.push_back(candidate);
                m_placedIds << candidate.id;
            }
        }
    }
    return children;
}

void VideoTalkDepTreeWidget::BuildItems(QTreeWidgetItem* parent, const std::vector<VideoTalkOrganization_t>& orgs)
{
    for (const VideoTalkOrganization_t& org : orgs) {
        // The item is complete before it enters the tree, so building reports no item change.
        QTreeWidgetItem* item = MakeItem(QString::fromUtf8(org.name.c_str()), org.id);
        if (parent)
            parent->addChild(item);
        else
            m_ui->treeDepartment->addTopLevelItem(item);
        if (!org.childIds.empty()) {
            const std::vector<VideoTalkOrganization_t> children = CollectChildren(org);
            if (!children.empty())
                BuildItems(item, children);
        }
    }
}

QTreeWidgetItem* VideoTalkDepTreeWidget::MakeItem(const QString& name, int64_t id) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, name);
    item->setIcon(0, QIcon(QString::fromLatin1(kGroupIcon)));
    item->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(id));
    Qt::ItemFlags flags = item->flags();
    if (m_editable)
        flags |= Qt::ItemIsEditable;
    else
        flags &= ~Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

int64_t VideoTalkDepTreeWidget::GetItemOrganizationId(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

QString VideoTalkDepTreeWidget::GetItemOrganization(QTreeWidgetItem* item, VideoTalkOrganization_t& record)
{
    record = EmptyRecord();
    if (!item)
        return QString();
    m_store->GetOrganization(GetItemOrganizationId(item), record);
    record.name = item->text(0).toUtf8().toStdString();
    QStringList names;
    for (const QTreeWidgetItem* level = item; level; level = level->parent())
        names.prepend(level->text(0));
    return names.join(QLatin1Char('\\'));
}

void VideoTalkDepTreeWidget::LoadCurrentOrganization(VideoTalkOrganization_t& record, int64_t id)
{
    const auto found = std::find_if(m_organizations.begin(), m_organizations.end(),
                                    [id](const VideoTalkOrganization_t& org) { return org.id == id; });
    if (found != m_organizations.end())
        record = *found;
}

int VideoTalkDepTreeWidget::ItemDepth(const QTreeWidgetItem* item)
{
    int depth = 0;
    for (; item; item = item->parent())
        ++depth;
    return depth;
}

bool VideoTalkDepTreeWidget::InBranchBand(int depth, int x)
{
    // Where the expand marks of the first four levels are drawn.
    static const int bands[4][2] = {{2, 20}, {22, 40}, {45, 60}, {64, 80}};
    if (depth < 1 || depth > 4)
        return false;
    return x >= bands[depth - 1][0] && x <= bands[depth - 1][1];
}

VideoTalkOrganization_t VideoTalkDepTreeWidget::EmptyRecord()
{
    VideoTalkOrganization_t record;
    record.id = 0;
    record.parentId = 0;
    return record;
}

QTreeWidgetItem* VideoTalkDepTreeWidget::FirstSelectedItem() const
{
    // In the order the tree shows its items, whatever order they were selected in.
    for (QTreeWidgetItemIterator it(m_ui->treeDepartment, QTreeWidgetItemIterator::Selected); *it; ++it)
        return *it;
    return nullptr;
}

void VideoTalkDepTreeWidget::ShowNotice(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), text, LXGUI::LXMessageBox::Yes);
}

bool VideoTalkDepTreeWidget::AskYes(const QString& text)
{
    return LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), text,
                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) ==
           LXGUI::LXMessageBox::Ok;
}
