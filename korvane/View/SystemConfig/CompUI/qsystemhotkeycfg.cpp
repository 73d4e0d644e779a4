#include "View/SystemConfig/CompUI/qsystemhotkeycfg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "System/qsystem.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/SystemConfig/CompUI/qsystemhotkeydelegate.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxpushbutton.h"

namespace {
const int kRowHeight = 30;
const int kKeyColumn = 1;
} // namespace

QSystemHotkeyCfg::QSystemHotkeyCfg(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    for (int i = 0; i < kShortKeyCount; ++i)
        m_rowIndex.append(i);
    connect(btnReset, &QPushButton::clicked, this, &QSystemHotkeyCfg::OnResetHotKeys);
    connect(btnApply, &QPushButton::clicked, this, &QSystemHotkeyCfg::OnApplyHotKeys);
    FillTable();
    RestoreDefault();
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("QSystemHotkeyCfg.css"), QStringLiteral("theme1/SystemConfig"));
}

void QSystemHotkeyCfg::SetupUi()
{
    setObjectName(QStringLiteral("QSystemHotkeyCfg"));
    resize(679, 416);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    tableHotkeys = new QTableWidget(this);
    tableHotkeys->setObjectName(QStringLiteral("tableHotkeys"));
    horizontalLayout->addWidget(tableHotkeys);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnReset = new LXGUI::LXPushButton(this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnReset->setText(tr("Reset"));
    btnReset->setFixedSize(70, 24);
    horizontalLayout_2->addWidget(btnReset);
    btnApply = new LXGUI::LXPushButton(this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnApply->setText(tr("Apply"));
    btnApply->setFixedSize(70, 24);
    horizontalLayout_2->addWidget(btnApply);
    verticalLayout->addLayout(horizontalLayout_2);

    setTabOrder(btnReset, btnApply);
    setTabOrder(btnApply, tableHotkeys);
}

void QSystemHotkeyCfg::FillTable()
{
    const QString names[kShortKeyCount] = {
        tr("Real Play In Full Screen"),
        tr("Show Record Replay"),
        tr("Show Events"),
        tr("Show System Config"),
        tr("Show Monitor Plan"),
        tr("Open/Close Monitor Task Plan"),
        QObject::tr("Capture Picture"),
        tr("Lock Screen"),
        tr("Switch User"),
        tr("Open/Close Alarm Sound"),
        tr("Open/Close Local Record"),
    };
    QTableWidget* table = tableHotkeys;
    table->setColumnCount(2);
    table->setMinimumWidth(400);
    table->setFocusPolicy(Qt::NoFocus);
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Sized to show every row: scroll bars would only take room from the keys.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalHeaderLabels({tr("Function"), tr("Hot Key")});
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultSectionSize(200);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    header->setFixedHeight(kRowHeight);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->setRowCount(kShortKeyCount);
    for (int row = 0; row < kShortKeyCount; ++row) {
        auto* name = new QTableWidgetItem(names[row]);
        name->setTextAlignment(Qt::AlignCenter);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, 0, name);
        auto* key = new QTableWidgetItem(QString());
        key->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, kKeyColumn, key);
    }
    // The header's own height is not laid out yet: its fixed height stands in for it.
    table->setFixedHeight(table->verticalHeader()->length() + kRowHeight + 2);
    table->setItemDelegate(new QSystemHotkeyDelegate(table));
}

QString QSystemHotkeyCfg::DefaultKey(int index)
{
    if (index == kShortKeyCount - 1)
        return QStringLiteral("Ctrl+R");
    return QStringLiteral("F%1").arg(index + 2);
}

QString QSystemHotkeyCfg::KeyText(int row) const
{
    const QTableWidgetItem* item = tableHotkeys->item(row, kKeyColumn);
    return item != nullptr ? item->data(Qt::EditRole).toString() : QString();
}

void QSystemHotkeyCfg::SetKeyText(int row, const QString& text)
{
    if (QTableWidgetItem* item = tableHotkeys->item(row, kKeyColumn))
        item->setData(Qt::EditRole, text);
}

bool QSystemHotkeyCfg::SaveConfig()
{
    SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    for (int row = 0; row < m_rowIndex.size(); ++row)
        c.ShortKey[m_rowIndex.at(row)] = KeyText(row);
    return true;
}

void QSystemHotkeyCfg::LoadConfig()
{
    const SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    for (int row = 0; row < m_rowIndex.size(); ++row)
        SetKeyText(row, c.ShortKey[m_rowIndex.at(row)]);
}

void QSystemHotkeyCfg::RestoreDefault()
{
    for (int row = 0; row < m_rowIndex.size(); ++row)
        SetKeyText(row, DefaultKey(m_rowIndex.at(row)));
}

bool QSystemHotkeyCfg::IsChanged()
{
    const SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    for (int row = 0; row < m_rowIndex.size(); ++row) {
        if (KeyText(row) != c.ShortKey[m_rowIndex.at(row)])
            return true;
    }
    return false;
}

void QSystemHotkeyCfg::OnResetHotKeys()
{
    RestoreDefault();
}

void QSystemHotkeyCfg::OnApplyHotKeys()
{
    QTalToolBar::UnregisterAllShortcuts();
    SaveConfig();
    QTalToolBar::RegisterAllShortcuts();
}
