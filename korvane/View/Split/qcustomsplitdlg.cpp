/*
 * Lets the operator edit the custom layout templates on working copies and writes them to the
 * split store on OK. A template has a slot from 0 to 11 and a public index of 100 plus that slot.
 * Picking a thumbnail first saves the editor's content into the working copy of the template being
 * left, then loads the new one into the editor and the row and column spin boxes. Spin changes go
 * to the editor, whose count signal refreshes the selected thumbnail. Cancel closes without
 * touching the store.
 */
#include "View/Split/qcustomsplitdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cstdlib>

#include "View/Common/vudevefunc.h"
#include "View/Split/qeditsplitcontrol.h"
#include "View/wndsplitconfig.h"
#include "lxgui/lxspinbox.h"

namespace {

// Window counts by slot, used for the thumbnails' object names. The handlers in the constructor
// follow the same order: slot 6 is the template of 16 windows and has index 106.
const int kTemplateCounts[QCustomSplitDlg::kTemplates] = {1, 4, 6, 8, 9, 13, 16, 20, 25, 36, 49, 64};

} // namespace

// --- QThumbSplitButton -------------------------------------------------------------------------------------

QThumbSplitButton::QThumbSplitButton(QWidget* parent) : QWidget(parent)
{
    m_grid = new QEditSplitControl(this);
    m_grid->SetThumbnailMode(true);
    m_grid->setGeometry(15, 5, 30, 24);
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("lblWndCount"));
    m_countLabel->setAlignment(Qt::AlignCenter);
    m_countLabel->setGeometry(110, 5, 15, 24);
    // Sets the grid's colours, so the grid has to exist by now.
    SetSelected(false);
    connect(m_grid, &QEditSplitControl::sgnThumbnailClicked, this, &QThumbSplitButton::sgnClicked);
}

void QThumbSplitButton::SetSelected(bool selected)
{
    m_selected = selected;
    m_grid->SetFillColor(selected ? QColor(222, 226, 229) : QColor(123, 136, 160));
    m_grid->SetLineColor(selected ? QColor(174, 174, 174) : QColor(48, 49, 52));
    m_grid->update();
    update();
}

void QThumbSplitButton::SetSplitInfo(const SplitInfo_t& info)
{
    m_grid->SetSplitInfo(info);
}

void QThumbSplitButton::SetWndCount(int count)
{
    m_countLabel->setText(QStringLiteral("%1").arg(count));
}

QString QThumbSplitButton::CountText() const
{
    return m_countLabel->text();
}

void QThumbSplitButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QColor color = m_selected ? QColor(34, 121, 195) : QColor(34, 36, 41);
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void QThumbSplitButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Repeats the constructor's rectangles; the two places must be changed together.
    m_grid->setGeometry(15, 5, 30, 24);
    m_countLabel->setGeometry(110, 5, 15, 24);
}

void QThumbSplitButton::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    emit sgnClicked();
}

// --- QCustomSplitDlg ---------------------------------------------------------------------------------------

QCustomSplitDlg::QCustomSplitDlg(CWndSplitConfig* store, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, 1), m_store(store)
{
    // Slots beyond the store's count keep this default record until they are opened, when
    // ShowSelectSplit gives an empty one a grid.
    for (SplitInfo_t& record : m_working)
        record = SplitInfo_t();
    SetupUi();
    resize(581, 430);
    SetTitle(tr("Custom Layout"));
    SetButtonText(Ok, tr("OK"));
    SetButtonText(Cancel, tr("Cancel"));
    // The templates of 13, 20 and 49 windows are not offered. They keep their slots, so the
    // indexes of the others do not shift, and their records are still loaded and written back.
    m_thumbs[5]->hide();
    m_thumbs[7]->hide();
    m_thumbs[10]->hide();
    // Needed before LoadCustomSplits, because SelectSplit ignores a null button.
    m_selectedThumb = m_thumbs[1];

    if (m_store != nullptr)
        LoadCustomSplits(m_store->customSplits, m_store->nCustomCount);
    else
        LoadCustomSplits(nullptr, 0);

    void (QCustomSplitDlg::*handlers[kTemplates])() = {
        &QCustomSplitDlg::OnSplit_1,  &QCustomSplitDlg::OnSplit_4,  &QCustomSplitDlg::OnSplit_6,
        &QCustomSplitDlg::OnSplit_8,  &QCustomSplitDlg::OnSplit_9,  &QCustomSplitDlg::OnSplit_13,
        &QCustomSplitDlg::OnSplit_16, &QCustomSplitDlg::OnSplit_20, &QCustomSplitDlg::OnSplit_25,
        &QCustomSplitDlg::OnSplit_36, &QCustomSplitDlg::OnSplit_49, &QCustomSplitDlg::OnSplit_64};
    for (int i = 0; i < kTemplates; ++i)
        connect(m_thumbs[i], &QThumbSplitButton::sgnClicked, this, handlers[i]);
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &QCustomSplitDlg::OnOK);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &QCustomSplitDlg::OnCancel);
    // Loading has already connected the spin boxes through ShowSelectSplit; the unique connection
    // type keeps this call from adding a second one.
    ConnectSpins(true);
    connect(m_editor, &QEditSplitControl::sgnSplitCountChanged, this, &QCustomSplitDlg::OnSplitCountChanged);
}

QCustomSplitDlg::~QCustomSplitDlg()
{
    // The child widgets are destroyed later, by the base class. Disconnecting here keeps a late
    // signal from reaching slots of a dialog that is already partly gone.
    ConnectSpins(false);
    disconnect(m_editor, nullptr, this, nullptr);
}

void QCustomSplitDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    auto* outer = new QVBoxLayout(central);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    auto* topBar = new QWidget(central);
    topBar->setFixedHeight(26);
    auto* top = new QHBoxLayout(topBar);
    top->setSpacing(6);
    top->setContentsMargins(0, 0, 0, 0);
    top->addStretch();
    auto makeSpin = [topBar, top](const QString& caption, const char* labelName, const char* spinName) {
        auto* label = new QLabel(caption, topBar);
        label->setObjectName(QLatin1String(labelName));
        label->setFixedWidth(80);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* spin = new LXGUI::LXSpinBox(topBar);
        spin->setObjectName(QLatin1String(spinName));
        spin->setFixedWidth(65);
        spin->setMinimumHeight(24);
        // The same limits as in ShowSelectSplit, so a value set there is never altered by the spin
        // box.
        spin->setRange(1, 8);
        top->addWidget(label);
        top->addWidget(spin);
        return spin;
    };
    m_spinRow = makeSpin(tr("Row"), "lblRow", "spinRow");
    m_spinCol = makeSpin(tr("Col"), "lblCol", "spinCol");
    outer->addWidget(topBar);

    auto* main = new QHBoxLayout;
    main->setSpacing(6);
    main->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(central);
    column->setObjectName(QStringLiteral("widgetSplit"));
    column->setFixedWidth(167);
    auto* thumbs = new QVBoxLayout(column);
    thumbs->setSpacing(0);
    thumbs->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kTemplates; ++i) {
        m_thumbs[i] = new QThumbSplitButton(column);
        m_thumbs[i]->setObjectName(QStringLiteral("btnSplit_%1").arg(kTemplateCounts[i]));
        m_thumbs[i]->setFixedSize(165, 34);
        thumbs->addWidget(m_thumbs[i]);
    }
    thumbs->addStretch();
    main->addWidget(column);
    auto* right = new QVBoxLayout;
    m_editor = new QEditSplitControl(central);
    m_editor->setObjectName(QStringLiteral("pEditSplitCtrl"));
    // The nine visible thumbnails, 34 pixels each, add up to the same height of 306.
    m_editor->setFixedSize(390, 306);
    right->addWidget(m_editor);
    right->addStretch();
    main->addLayout(right);
    outer->addLayout(main);
}

// Maps a public index to its thumbnail, including the hidden ones; outside 100 to 111 the result
// is null.
QThumbSplitButton* QCustomSplitDlg::Thumbnail(int customIndex) const
{
    const int slot = customIndex - 100;
    return slot >= 0 && slot < kTemplates ? m_thumbs[slot] : nullptr;
}

// Fills the working copies and thumbnails, then opens the current template. At most count records
// are copied, but the labels read all twelve, so a non-null splits must point to at least
// kTemplates records.
void QCustomSplitDlg::LoadCustomSplits(const SplitInfo_t* splits, int count)
{
    for (int i = 0; i < count && i < kTemplates && splits != nullptr; ++i)
        m_working[i] = splits[i];
    for (int i = 0; i < kTemplates; ++i) {
        m_thumbs[i]->SetSplitInfo(m_working[i]);
        m_thumbs[i]->SetWndCount(splits != nullptr ? splits[i].count : 0);
    }
    // keepEditor is true because the editor has not been loaded yet; saving its content now would
    // overwrite the record just read.
    SelectSplit(m_selectedThumb, m_selectedIndex, true);
    ShowSelectSplit();
}

// Moves the selection but does not load the editor, so ShowSelectSplit has to follow. An index
// outside 100 to 111 or a null button changes nothing.
void QCustomSplitDlg::SelectSplit(QThumbSplitButton* button, int customIndex, bool keepEditor)
{
    if (customIndex < 100 || customIndex >= 100 + kTemplates || button == nullptr)
        return;
    for (QThumbSplitButton* thumb : m_thumbs)
        thumb->SetSelected(false);
    button->SetSelected(true);
    // Must come before m_selectedIndex changes. Going from 101 to 106, the edits belong in
    // m_working[1]; after the assignment they would overwrite slot 6.
    if (!keepEditor)
        m_editor->GetSplitInfo(m_working[m_selectedIndex - 100]);
    m_selectedThumb = button;
    m_selectedIndex = customIndex;
}

// Loads the selected working copy into the editor. The spin boxes are disconnected meanwhile,
// since a change in them means adding or removing rows and columns, not showing another template.
void QCustomSplitDlg::ShowSelectSplit()
{
    ConnectSpins(false);
    SplitInfo_t& record = m_working[m_selectedIndex - 100];
    // A template the store never held has no grid; it is offered as one window so it can be edited.
    if (record.row < 1 || record.col < 1) {
        record = SplitInfo_t();
        record.row = 1;
        record.col = 1;
        record.count = 1;
    }
    m_rows = qBound(1, record.row, 8);
    m_cols = qBound(1, record.col, 8);
    m_spinRow->setValue(m_rows);
    m_spinCol->setValue(m_cols);
    m_editor->SetSplitInfo(record);
    ConnectSpins(true);
}

void QCustomSplitDlg::ConnectSpins(bool on)
{
    // Does nothing until SetupUi has created the spin boxes.
    if (m_spinRow == nullptr)
        return;
    if (on) {
        connect(m_spinRow, QOverload<int>::of(&QSpinBox::valueChanged), this, &QCustomSplitDlg::OnRowChanged,
                Qt::UniqueConnection);
        connect(m_spinCol, QOverload<int>::of(&QSpinBox::valueChanged), this, &QCustomSplitDlg::OnColChanged,
                Qt::UniqueConnection);
    } else {
        disconnect(m_spinRow, QOverload<int>::of(&QSpinBox::valueChanged), this, &QCustomSplitDlg::OnRowChanged);
        disconnect(m_spinCol, QOverload<int>::of(&QSpinBox::valueChanged), this, &QCustomSplitDlg::OnColChanged);
    }
}

void QCustomSplitDlg::OpenTemplate(int slot)
{
    SelectSplit(m_thumbs[slot], 100 + slot, false);
    ShowSelectSplit();
}

// Selects a template from outside by its public index. Besides bad indexes it refuses the three
// hidden slots, so 105, 107 and 110 are ignored.
void QCustomSplitDlg::SelectByIndex(int customIndex)
{
    const int slot = customIndex - 100;
    if (slot >= 0 && slot < kTemplates && slot != 5 && slot != 7 && slot != 10)
        OpenTemplate(slot);
}

void QCustomSplitDlg::OnSplit_1() { OpenTemplate(0); }
void QCustomSplitDlg::OnSplit_4() { OpenTemplate(1); }
void QCustomSplitDlg::OnSplit_6() { OpenTemplate(2); }
void QCustomSplitDlg::OnSplit_8() { OpenTemplate(3); }
void QCustomSplitDlg::OnSplit_9() { OpenTemplate(4); }
void QCustomSplitDlg::OnSplit_13() { OpenTemplate(5); }
void QCustomSplitDlg::OnSplit_16() { OpenTemplate(6); }
void QCustomSplitDlg::OnSplit_20() { OpenTemplate(7); }
void QCustomSplitDlg::OnSplit_25() { OpenTemplate(8); }
void QCustomSplitDlg::OnSplit_36() { OpenTemplate(9); }
void QCustomSplitDlg::OnSplit_49() { OpenTemplate(10); }
void QCustomSplitDlg::OnSplit_64() { OpenTemplate(11); }

// Turns the new value into single steps, since a typed number can jump: from 3 to 5 calls AddRow
// twice, from 5 to 3 calls RemoveRow twice. m_rows may change only after the loop, because both
// the number of steps and their direction are taken from it.
void QCustomSplitDlg::OnRowChanged(int nRow)
{
    if (nRow == m_rows)
        return;
    for (int i = 0; i < std::abs(nRow - m_rows); ++i) {
        if (nRow > m_rows)
            m_editor->AddRow();
        else
            m_editor->RemoveRow();
    }
    m_rows = nRow;
}

void QCustomSplitDlg::OnColChanged(int nCol)
{
    if (nCol == m_cols)
        return;
    for (int i = 0; i < std::abs(nCol - m_cols); ++i) {
        if (nCol > m_cols)
            m_editor->AddColumn();
        else
            m_editor->RemoveColumn();
    }
    m_cols = nCol;
}

// Keeps the selected thumbnail in step with the editor. The working copy is not updated here; that
// happens when another template is picked or on OK.
void QCustomSplitDlg::OnSplitCountChanged(int nCount)
{
    if (m_selectedThumb == nullptr)
        return;
    SplitInfo_t current;
    m_editor->GetSplitInfo(current);
    m_selectedThumb->SetSplitInfo(current);
    m_selectedThumb->SetWndCount(nCount);
}

void QCustomSplitDlg::OnOK()
{
    // Only the template still open has to be fetched here; the others were saved when the operator
    // left them.
    m_editor->GetSplitInfo(m_working[m_selectedIndex - 100]);
    if (m_store != nullptr) {
        for (int i = 0; i < kTemplates; ++i)
            m_store->customSplits[i] = m_working[i];
        // Every template the operator could edit must reach the file: a file that declared fewer custom
        // records would silently drop the edits of the later ones at the next start.
        if (m_store->nCustomCount < kTemplates)
            m_store->nCustomCount = kTemplates;
        char path[260] = {};
        QStringToAnsiBuffer(GetConfigFilePath(QStringLiteral("WndSplit.xml")), path, sizeof(path));
        m_store->SaveConfig(path);
    }
    // The store is up to date before the signals go out, because the popup reloads its thumbnails
    // from it on sgnOnOK. Without a store nothing is saved, but both signals are still sent.
    close();
    // This signal has to come first: the popup selects the chosen template on it, and its handler
    // for sgnOnOK then repeats that selection.
    emit sgnOnCustomSplit(m_selectedIndex);
    emit sgnOnOK(m_selectedIndex);
}

void QCustomSplitDlg::OnCancel()
{
    close();
}
