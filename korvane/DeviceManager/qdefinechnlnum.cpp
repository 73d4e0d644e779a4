#include "DeviceManager/qdefinechnlnum.h"

#include <vector>

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QRegExpValidator>
#include <QSet>

#include "DeviceManager/devchlnumdefinedmanager.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxbaseview.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {
enum Column { ColumnNo = 0, ColumnName = 1, ColumnNumber = 2 };
constexpr qint64 kLargestNumber = 16777216;
}

void QDefineChnlItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect bounds = painter->fontMetrics().boundingRect(text);
    painter->save();
    if (option.state & QStyle::State_Enabled) {
        if (index.column() == ColumnNumber && index.data(Qt::UserRole).toBool())
            painter->setPen(QColor(Qt::red));
    } else {
        painter->setPen(QColor(134, 143, 159));
    }
    const QRect cell = option.rect;
    const int x = cell.left() + (cell.width() - bounds.width()) / 2;
    const int y = cell.top() + (cell.height() - bounds.height()) / 2 + 10;
    painter->drawText(x, y, text);
    painter->restore();
}

QDefineChnlNum::QDefineChnlNum(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
{
    SetTitle(tr("Device Channel Number Setting"));
    resize(430, 575);
    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));
    QWidget* central = GetCentralWidget();
    if (central->objectName().isEmpty())
        central->setObjectName(QStringLiteral("QDefineChnlNum"));
    central->setMinimumSize(430, 520);
    central->setWindowTitle(QStringLiteral("QDefineChnlNum"));

    tableView = new LXGUI::LXTableView(central);
    tableView->setGeometry(10, 40, 410, 480);
    model = new Facetta::LXStandardItemModelEx(0, 3, false, this);
    model->setHorizontalHeaderLabels({QObject::tr("No."), tr("Channel Name"), tr("Number")});
    tableView->setModel(model);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setAlternatingRowColors(true);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setColumnWidth(ColumnNo, 70);
    tableView->setColumnWidth(ColumnName, 240);
    tableView->setColumnWidth(ColumnNumber, 100);
    tableView->setItemDelegate(new QDefineChnlItemDelegate(tableView));
    connect(tableView, &QAbstractItemView::clicked, this, &QDefineChnlNum::OnTableClicked);

    lblHint = new QLabel(tr("The channel number can be edited, when you click the column."), central);
    lblHint->setGeometry(10, 525, 430, 20);
    lblRepeat = new QLabel(tr("The red number is repeat!"), central);
    lblRepeat->setGeometry(10, 552, 230, 24);
    QPalette palette = lblRepeat->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    lblRepeat->setPalette(palette);
    lblRepeat->setStyleSheet(QStringLiteral("color: red;"));
    lblRepeat->hide();

    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &QDefineChnlNum::OnSave);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &QDefineChnlNum::OnClose);
}

QDefineChnlNum::~QDefineChnlNum() = default;

void QDefineChnlNum::SetDeviceId(qint64 deviceId)
{
    llDeviceId = deviceId;
    RemoveEditor();
    model->removeRows(0, model->rowCount());
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    DevChlNumDefinedManager* store = TalClientApp().m_pDevChlNumManager;
    if (!manager)
        return;
    std::vector<int64_t> channels;
    manager->GetDeviceChannels(deviceId, channels);
    for (int64_t channelId : channels) {
        MeridLogic::ChannelRecord record;
        if (manager->GetChannel(channelId, record) != 0 || record.m_kind != MeridLogic::ChannelVideo)
            continue;
        auto* number = new QStandardItem(QString::number(model->rowCount() + 1));
        number->setData(QVariant::fromValue<qint64>(channelId), Qt::UserRole);
        auto* name = new QStandardItem(QString::fromStdString(record.m_name));
        auto* defined = new QStandardItem(store ? store->GetChlNumByChannelId(channelId) : QString());
        model->appendRow({number, name, defined});
    }
}

void QDefineChnlNum::OnClose()
{
    hide();
    done(QDialog::Rejected);
}

void QDefineChnlNum::RemoveEditor()
{
    if (editIndex.isValid())
        tableView->setIndexWidget(editIndex, nullptr);
    m_editor = nullptr;
    editIndex = QPersistentModelIndex();
}

void QDefineChnlNum::OnTableClicked(const QModelIndex& index)
{
    if (editIndex.isValid())
        RemoveEditor();
    if (index.column() == ColumnNumber) {
        editIndex = index;
        auto* editor = new LXGUI::LXLineEdit;
        editor->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]*$")), editor));
        editor->setMaxLength(8);
        editor->setText(index.data(Qt::DisplayRole).toString());
        connect(editor, &QLineEdit::editingFinished, this, &QDefineChnlNum::OnEditStayTimeFinshed);
        tableView->setIndexWidget(index, editor);
        editor->setFocus();
        m_editor = editor;
    }
    clickedIndex = index;
}

void QDefineChnlNum::OnEditStayTimeFinshed()
{
    auto* editor = qobject_cast<LXGUI::LXLineEdit*>(sender());
    if (!editor || editor != m_editor)
        return;
    disconnect(editor, &QLineEdit::editingFinished, this, &QDefineChnlNum::OnEditStayTimeFinshed);
    // The text belongs to the cell the editor sits in, whichever cell was clicked since.
    if (editIndex.isValid()) {
        const QString text = editor->text();
        if (text.toLongLong() > kLargestNumber) {
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                                 QObject::tr("Be sure that the number is below 16777216!"));
        } else {
            model->setData(editIndex, text, Qt::EditRole);
        }
    }
    // The editor is removed later: this slot runs inside its own signal.
    const QPersistentModelIndex cell = editIndex;
    editIndex = QPersistentModelIndex();
    m_editor = nullptr;
    if (cell.isValid())
        tableView->setIndexWidget(cell, nullptr);
}

void QDefineChnlNum::OnSave()
{
    if (m_editor)
        m_editor->editingFinished();
    DevChlNumDefinedManager* store = TalClientApp().m_pDevChlNumManager;
    QVector<DefinedChannelInfo> entries;
    if (store)
        store->GetDeviceChlNum(llDeviceId, entries);
    for (int row = 0; row < model->rowCount(); ++row) {
        const qint64 channelId = model->item(row, ColumnNo)->data(Qt::UserRole).toLongLong();
        const QString number = model->item(row, ColumnNumber)->text();
        for (DefinedChannelInfo& entry : entries) {
            if (entry.idUnique == channelId)
                entry.DefinedNumber = number;
        }
    }

    // Repeats: a number used twice in this device or by another device. A channel without a number has
    // none to repeat.
    QStringList others;
    if (store)
        store->GetOtherDefinedNumbers(llDeviceId, others);
    QSet<QString> repeats;
    for (int i = 0; i < entries.size(); ++i) {
        const QString& number = entries[i].DefinedNumber;
        if (number.isEmpty())
            continue;
        bool repeated = others.contains(number);
        for (int k = i + 1; !repeated && k < entries.size(); ++k)
            repeated = entries[k].DefinedNumber == number;
        if (repeated)
            repeats.insert(number);
    }
    bool marked = false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString number = model->item(row, ColumnNumber)->text();
        const bool repeat = !number.isEmpty() && repeats.contains(number);
        model->item(row, ColumnNumber)->setData(repeat, Qt::UserRole);
        marked = marked || repeat;
    }
    if (marked) {
        lblRepeat->show();
        tableView->viewport()->update();
        return;
    }
    lblRepeat->hide();
    for (const DefinedChannelInfo& entry : entries) {
        if (!entry.DefinedNumber.isEmpty() && entry.DefinedNumber.toLongLong() % 10000 == 0) {
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Channel's last four number can not be 0!"));
            return;
        }
    }
    if (store)
        store->SetDeviceChlNum(llDeviceId, entries);
    accept();
}
