#include "RealPlayCtrl/Ptz/qcruisedlg.h"

#include <algorithm>

#include <QBitmap>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>

#include "RealPlayCtrl/Ptz/qcruisetabeldele.h"
#include "RealPlayCtrl/Ptz/qnewcruise.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/ctableoperwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"

namespace {
const QString kSkinDir = QStringLiteral("./Skin/theme1/vudeve/");
const int kCruiseCount = 8;
const int kPresetColumn = 0;
const int kStayColumn = 1;
const int kOperationColumn = 2;
// The preset labels: "n" or "n  name".
const QString kNameSeparator = QStringLiteral("  ");

QTreeView* HiddenList(QWidget* parent, QStandardItemModel* model)
{
    auto* list = new LXGUI::LXTableView(parent);
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->hide();
    return list;
}

QStandardItemModel* HeaderModel(const QStringList& headers)
{
    auto* model = new QStandardItemModel(0, headers.size());
    for (int column = 0; column < headers.size(); ++column)
        model->setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::EditRole);
    return model;
}

// The four state images of an operation button, 24 x 24 cells of one sheet in a row from x = 0.
PixmapButtonEx* OperationButton(const QPixmap& sheet, int y, const QString& tip)
{
    auto* button = new PixmapButtonEx;
    button->setMinimumSize(24, 24);
    button->setMaximumSize(24, 24);
    button->SetPixmaps(sheet.copy(0, y, 24, 24), sheet.copy(24, y, 24, 24), sheet.copy(48, y, 24, 24),
                       sheet.copy(72, y, 24, 24), QPixmap());
    button->setToolTip(tip);
    return button;
}
} // namespace

QCruiseDlg::QCruiseDlg(QWidget* parent) : QDlgSkin(parent)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    SetSkin("png", kSkinDir + QStringLiteral("background.png"), QStringLiteral("510,320"), QString());
    resize(510, 390);
    SetTitle(tr("Cruise List"));
    SetDragMoveWidget(this, true);

    auto* close = new PixmapButtonEx(this);
    close->setGeometry(width() - 25, 7, 15, 15);
    close->SetPixmapStrip(kSkinDir + QStringLiteral("close.png"), 5);
    connect(close, &QPushButton::clicked, this, &QCruiseDlg::OnCancelSaveCruise);

    auto* numberLabel = new QLabel(tr("Cruise ID"), this);
    numberLabel->setGeometry(34, 53, 100, 20);
    auto* nameLabel = new QLabel(tr("Cruise Name"), this);
    nameLabel->setGeometry(190, 53, 100, 20);
    m_numberBox = new LXGUI::LXComboBox(this);
    m_numberBox->setGeometry(140, 53, 40, 20);
    for (int n = 1; n <= kCruiseCount; ++n)
        m_numberBox->addItem(QString::number(n), QVariant());
    m_nameField = new LXGUI::LXLineEdit(this);
    m_nameField->setGeometry(300, 53, 155, 20);
    m_nameField->setMaxLength(10);

    const QString buttonStrip = kSkinDir + QStringLiteral("button.png");
    m_ok = new PixmapButtonEx(buttonStrip, tr("OK"), this);
    m_ok->setGeometry(326, 350, 72, 24);
    m_cancel = new PixmapButtonEx(buttonStrip, tr("Cancel"), this);
    m_cancel->setGeometry(408, 350, 72, 24);
    connect(m_cancel, &QPushButton::clicked, this, &QCruiseDlg::OnCancelSaveCruise);

    m_table = new LXGUI::LXTableView(this);
    m_table->setGeometry(28, 93, 454, 245);
    m_model = HeaderModel({tr("Preset"), tr("Time(s)"), tr("Operation")});
    m_table->setModel(m_model);
    m_table->setColumnWidth(kPresetColumn, 200);
    m_table->setColumnWidth(kStayColumn, 100);
    m_table->setColumnWidth(kOperationColumn, 116);
    m_table->header()->setStretchLastSection(true);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_table->setFocusPolicy(Qt::ClickFocus);

    m_func = FindPtzFunc(this);
    if (m_func)
        connect(m_func, &QPtzFunc::sgnChangeCmb, this, &QCruiseDlg::OnChangeCmb);

    // Hidden widgets that fill slots of the command object's registry which no visible widget fills.
    m_hiddenModel2 = HeaderModel({tr("No."), tr("Name")});
    m_hiddenList2 = HiddenList(this, m_hiddenModel2);
    m_hiddenModel3 = HeaderModel({tr("No."), tr("Name"), tr("Stay Time")});
    m_hiddenList3 = HiddenList(this, m_hiddenModel3);
    m_hiddenList3->setColumnHidden(1, true);
    PixmapButtonEx* hiddenButtons[4];
    const QString hiddenTexts[4] = {tr("New"), tr("Modify"), tr("Delete"), tr("Quit")};
    for (int i = 0; i < 4; ++i) {
        hiddenButtons[i] = new PixmapButtonEx(hiddenTexts[i], this);
        hiddenButtons[i]->hide();
    }
    m_newCruise = new QNewCruise(this);

    if (m_func) {
        m_func->SetComboBox(5, m_numberBox);
        m_func->SetLineEdit(7, m_nameField);
        m_func->SetTableView(1, m_table);
        m_func->SetButton(58, m_ok);
        m_func->SetTableView(2, m_hiddenList2);
        m_func->SetTableView(3, m_hiddenList3);
        for (int i = 0; i < 4; ++i)
            m_func->SetButton(26 + i, hiddenButtons[i]);
        m_func->SetDialog(1, this);
        m_table->setItemDelegate(new QCruiseTabelDele(this));
    }
}

QCruiseDlg::~QCruiseDlg()
{
    // The views go with the dialog's children, after this; they must not look at deleted models.
    m_table->setModel(nullptr);
    m_hiddenList2->setModel(nullptr);
    m_hiddenList3->setModel(nullptr);
    delete m_model;
    delete m_hiddenModel2;
    delete m_hiddenModel3;
}

QString QCruiseDlg::PresetLabel(int preset) const
{
    const QString name = m_func ? m_func->LearnedPresetName(preset) : QString();
    return name.isEmpty() ? QString::number(preset) : QString::number(preset) + kNameSeparator + name;
}

int QCruiseDlg::PresetOfLabel(const QString& label)
{
    return label.section(kNameSeparator, 0, 0).toInt();
}

QString QCruiseDlg::CurrentChannel() const
{
    return m_func ? QString::fromStdString(m_func->CruiseChannel()) : QString();
}

int QCruiseDlg::ShownCruise() const
{
    return m_numberBox->currentIndex() + 1;
}

void QCruiseDlg::SuspendNotification()
{
    disconnect(m_model, &QStandardItemModel::itemChanged, this, &QCruiseDlg::OnTableItemChangedNew);
}

void QCruiseDlg::ResumeNotification()
{
    connect(m_model, &QStandardItemModel::itemChanged, this, &QCruiseDlg::OnTableItemChangedNew,
            Qt::UniqueConnection);
}

CTableOperWidget* QCruiseDlg::OperationCell(bool withDelete)
{
    const QPixmap sheet(kSkinDir + QStringLiteral("ptz.png"), "PNG");
    auto* cell = new CTableOperWidget;
    PixmapButtonEx* add = OperationButton(sheet, 24, QObject::tr("Add"));
    connect(add, &QPushButton::clicked, this, &QCruiseDlg::OnBtnAddClicked);
    cell->AddWidget(add);
    if (withDelete) {
        PixmapButtonEx* remove = OperationButton(sheet, 342, QObject::tr("Delete"));
        connect(remove, &QPushButton::clicked, this, &QCruiseDlg::OnBtnDelClicked);
        cell->AddWidget(remove);
    }
    return cell;
}

void QCruiseDlg::AppendRow(int preset, int stayTime, bool withDelete)
{
    auto* label = new QStandardItem(PresetLabel(preset));
    label->setTextAlignment(Qt::AlignCenter);
    auto* stay = new QStandardItem(QString::number(stayTime));
    stay->setTextAlignment(Qt::AlignCenter);
    auto* operation = new QStandardItem;
    operation->setEditable(false);
    m_model->appendRow({label, stay, operation});
    m_table->setIndexWidget(m_model->index(m_model->rowCount() - 1, kOperationColumn), OperationCell(withDelete));
}

std::vector<CruisePointInfo> QCruiseDlg::TableRows() const
{
    std::vector<CruisePointInfo> rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        CruisePointInfo point;
        point.number = row + 1;
        point.preset = PresetOfLabel(m_model->index(row, kPresetColumn).data().toString());
        point.stayTime = m_model->index(row, kStayColumn).data().toString().toInt();
        rows.push_back(point);
    }
    return rows;
}

int QCruiseDlg::RowOfButton(QObject* button) const
{
    auto* widget = qobject_cast<QWidget*>(button);
    if (!widget || !widget->parentWidget())
        return -1;
    const QPoint at = widget->parentWidget()->mapTo(m_table->viewport(), widget->geometry().center());
    const QModelIndex index = m_table->indexAt(at);
    return index.isValid() ? index.row() : -1;
}

void QCruiseDlg::OnChangeCmb(int cruiseID)
{
    SuspendNotification();
    if (!m_func || m_func->IsCruiseSwitching())
        return;
    const QString channel = CurrentChannel();
    if (m_cacheChannel != channel) {
        m_working.clear();
        m_cache.clear();
    }
    if (!m_cache.contains(cruiseID)) {
        m_working.clear();
        m_cache.clear();
        m_func->GetCruisePoints(cruiseID, m_working);
        m_cache.insert(cruiseID, m_working);
    } else {
        m_working = m_cache.value(cruiseID);
    }
    m_cacheChannel = channel;

    m_model->removeRows(0, m_model->rowCount());
    if (!m_working.empty()) {
        const bool withDelete = m_working.size() > 1;
        for (const CruisePointInfo& point : m_working)
            AppendRow(point.preset, point.stayTime, withDelete);
    } else {
        // A cruise without points starts with one the operator can change.
        AppendRow(CruisePointInfo::DefaultPreset, CruisePointInfo::DefaultStayTime, false);
        OnTableItemChangedNew();
    }
    ResumeNotification();
}

void QCruiseDlg::OnTableItemChangedNew(QStandardItem*)
{
    const int number = ShownCruise();
    if (m_func && m_func->IsCruiseSwitching())
        return;
    if (!m_cache.contains(number) || m_cacheChannel != CurrentChannel())
        m_cache.clear();
    m_working = TableRows();
    m_cache.insert(number, m_working);
}

void QCruiseDlg::OnBtnAddClicked()
{
    const int r = RowOfButton(sender());
    if (r < 0)
        return;
    SuspendNotification();
    const int number = ShownCruise();
    std::vector<CruisePointInfo> current;
    if (m_cache.contains(number)) {
        current = m_cache.value(number);
    } else if (m_func) {
        m_func->GetCruisePoints(number, current);
        m_cache.insert(number, current);
    }
    CruisePointInfo added;
    added.preset = CruisePointInfo::DefaultPreset;
    added.stayTime = CruisePointInfo::DefaultStayTime;
    current.insert(current.begin() + std::min<size_t>(size_t(r) + 1, current.size()), added);

    m_model->removeRows(0, m_model->rowCount());
    for (const CruisePointInfo& point : current)
        AppendRow(point.preset, point.stayTime, true);
    m_working = TableRows();
    m_cache.insert(number, m_working);
    ResumeNotification();
}

void QCruiseDlg::OnBtnDelClicked()
{
    const int r = RowOfButton(sender());
    if (r < 0)
        return;
    SuspendNotification();
    m_model->removeRow(r);
    m_working = TableRows();
    m_cache.insert(ShownCruise(), m_working);
    // The only point left cannot go.
    if (m_model->rowCount() == 1)
        m_table->setIndexWidget(m_model->index(0, kOperationColumn), OperationCell(false));
    ResumeNotification();
}

void QCruiseDlg::OnCancelSaveCruise()
{
    m_cache.clear();
    m_working.clear();
    close();
}

void QCruiseDlg::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
    // The dialog takes the shape of its background; a background without transparency keeps it whole.
    const QBitmap mask = PaintedBackground().mask();
    if (!mask.isNull())
        setMask(mask);
}
