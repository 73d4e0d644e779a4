/*
 * Builds a popup of layout thumbnails and keeps one selection across its normal and custom groups.
 * Both groups share positions 0 to 8, which two tables turn into a window count and a split index;
 * custom indexes carry an offset of 100. A click travels from the grid to its CustomSplitButton,
 * then to a slot per position that updates the selection and signals the host. Hovering moves the
 * highlight without changing the selection, and a timer puts it back later. Custom thumbnails come
 * from the split store and must be reloaded after the layout editor has saved.
 */
#include "View/Split/customsplit.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>

#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Split/qcustomsplitdlg.h"
#include "View/Split/qeditsplitcontrol.h"
#include "View/wndsplitconfig.h"
#include "qtalclientapp.h"

namespace {

// Indexed by position, in step with kSplitIndexes and the two slot tables in the CustomSplit
// constructor. Position 5, for example, means 16 windows here and split index 6 below, so a new
// entry or another order has to be applied to all of them.
const int kWindowCounts[CustomSplit::kPositions] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
// Indexes into the split store's arrays. 5, 7 and 10 are skipped because the popup has no
// thumbnail for those records.
const int kSplitIndexes[CustomSplit::kPositions] = {0, 1, 2, 3, 4, 6, 8, 9, 11};

const QColor kSelectedFill(37, 159, 253);
const QColor kSelectedLine(34, 121, 195);
const QColor kNormalFill(92, 101, 118);
const QColor kNormalLine(222, 226, 229);

} // namespace

// --- CustomSplitButton -------------------------------------------------------------------------------------

CustomSplitButton::CustomSplitButton(QWidget* parent) : QWidget(parent)
{
    m_grid = new QEditSplitControl(this);
    m_grid->SetThumbnailMode(true);
    m_grid->SetFillColor(kNormalFill);
    m_grid->SetLineColor(kNormalLine);
    m_grid->setGeometry(0, 0, 30, 24);
    // The grid covers the whole button, so clicks that land on it are passed on as the button's
    // own signal.
    connect(m_grid, &QEditSplitControl::sgnThumbnailClicked, this, &CustomSplitButton::sgnClicked);
}

// Changes the look only. The hover code also calls this, so a highlighted thumbnail is not
// necessarily the chosen one; CustomSplit keeps the choice in its own members.
void CustomSplitButton::SetSelected(bool selected)
{
    m_selected = selected;
    m_grid->SetFillColor(selected ? kSelectedFill : kNormalFill);
    m_grid->SetLineColor(selected ? kSelectedLine : kNormalLine);
    m_grid->update();
    update();
}

void CustomSplitButton::SetSplitInfo(const SplitInfo_t& info)
{
    m_grid->SetSplitInfo(info);
}

void CustomSplitButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QColor color = m_selected ? QColor(34, 121, 195) : QColor(219, 222, 226);
    painter.setPen(color);
    painter.setBrush(color);
    // A one pixel pen draws the outline one pixel past the rectangle's width and height. For a 30
    // by 24 button the 29 by 23 rectangle therefore fills it exactly.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CustomSplitButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_grid->setGeometry(rect());
}

void CustomSplitButton::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    emit sgnClicked();
}

void CustomSplitButton::enterEvent(QEvent* /*event*/)
{
    emit sgnEnter();
}

void CustomSplitButton::leaveEvent(QEvent* /*event*/)
{
    emit sgnLeave();
}

// --- CustomSplit -------------------------------------------------------------------------------------------

CustomSplit::CustomSplit(QWidget* parent) : QWidget(parent)
{
    using Slot = void (CustomSplit::*)();
    // Both slot tables are indexed by position, so entry p must be the handler that passes p on.
    static const Slot kNormalSlots[kPositions] = {
        &CustomSplit::OnBtnSplit_1Clicked, &CustomSplit::OnBtnSplit_4Clicked, &CustomSplit::OnBtnSplit_6Clicked,
        &CustomSplit::OnBtnSplit_8Clicked, &CustomSplit::OnBtnSplit_9Clicked, &CustomSplit::OnBtnSplit_16Clicked,
        &CustomSplit::OnBtnSplit_25Clicked, &CustomSplit::OnBtnSplit_36Clicked,
        &CustomSplit::OnBtnSplit_64Clicked};
    static const Slot kCustomSlots[kPositions] = {
        &CustomSplit::OnSplit_1, &CustomSplit::OnSplit_4, &CustomSplit::OnSplit_6, &CustomSplit::OnSplit_8,
        &CustomSplit::OnSplit_9, &CustomSplit::OnSplit_16, &CustomSplit::OnSplit_25, &CustomSplit::OnSplit_36,
        &CustomSplit::OnSplit_64};
    // Records the store does not fill stay zeroed, so the thumbnails below never read
    // uninitialised data.
    for (SplitInfo_t& record : m_local)
        record.Zero();
    // Must run before the rest of the constructor, which uses the buttons in m_items and their
    // fixed width.
    SetupUi();

    const QPixmap like(QStringLiteral("./Skin/theme1/vudeve/like_y.png"));
    const QPixmap notLike(QStringLiteral("./Skin/theme1/vudeve/like_n.png"));
    // Cuts 14 by 14 frame i out of a horizontal strip; frame 2 starts at x = 28.
    auto frame = [](const QPixmap& strip, int i) { return strip.copy(i * 14, 0, 14, 14); };

    m_store = TalClientApp().m_pWndSplitConfig;
    if (m_store != nullptr) {
        for (int i = 0; i < m_store->nNormalCount && i < CWndSplitConfig::GroupSize; ++i)
            m_local[i] = m_store->normalSplits[i];
    }
    // The normal thumbnails must be filled here, while m_local still holds the normal layouts:
    // LoadCustomThumbnails later copies the custom ones over the same array.
    for (int p = 0; p < kPositions; ++p)
        m_items[p].normalButton->SetSplitInfo(m_local[kSplitIndexes[p]]);

    for (int p = 0; p < kPositions; ++p) {
        LikeSplitItem_t& item = m_items[p];
        connect(item.normalButton, &CustomSplitButton::sgnClicked, this, kNormalSlots[p]);
        const QPixmap* strips[2] = {&notLike, &like};
        PixmapButtonEx** marks[2] = {&item.notLikeMark, &item.likeMark};
        for (int m = 0; m < 2; ++m) {
            auto* mark = new PixmapButtonEx(item.normalButton);
            const QPixmap& strip = *strips[m];
            mark->SetPixmaps(frame(strip, 0), frame(strip, 1), frame(strip, 2), frame(strip, 3), frame(strip, 0));
            // Puts the mark in the top right corner: with the button 30 pixels wide it starts at x
            // = 18. Both marks share the spot, so at most one of them may be visible.
            mark->setGeometry(item.normalButton->width() - 12, 0, 14, 14);
            mark->hide();
            connect(mark, &QPushButton::clicked, this, &CustomSplit::OnLike);
            *marks[m] = mark;
        }
        // The favourite type is simply the position, which lets RefreshLikeMarks use a saved type
        // directly as an index into m_items.
        item.likeType = p;
        item.liked = false;
        connect(item.normalButton, &CustomSplitButton::sgnEnter, this, &CustomSplit::OnBtnEnter);
        connect(item.normalButton, &CustomSplitButton::sgnLeave, this, &CustomSplit::OnBtnLeave);
        connect(item.customButton, &CustomSplitButton::sgnEnter, this, &CustomSplit::OnBtnEnter);
        connect(item.customButton, &CustomSplitButton::sgnLeave, this, &CustomSplit::OnBtnLeave);
    }
    m_editButton->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/edit.png"), 4);
    connect(m_editButton, &QPushButton::clicked, this, &CustomSplit::SignalEditSplit);

    LoadCustomThumbnails();
    for (int p = 0; p < kPositions; ++p)
        connect(m_items[p].customButton, &CustomSplitButton::sgnClicked, this, kCustomSlots[p]);

    // Starts on the normal layout of 4 windows, split index 1. SelectNormal sends no signal, so
    // this does not ask the host for a layout.
    SelectNormal(1);
    RefreshLikeMarks(true);
}

CustomSplit::~CustomSplit()
{
    if (m_normalTimer != 0)
        killTimer(m_normalTimer);
    if (m_customTimer != 0)
        killTimer(m_customTimer);
}

void CustomSplit::SetupUi()
{
    resize(222, 230);
    auto* layout = new QVBoxLayout(this);
    auto makeLabel = [this](const QString& text, const char* name) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setFixedWidth(120);
        return label;
    };
    auto labelRow = [layout](QLabel* label) {
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addStretch();
        layout->addLayout(row);
    };
    // Adds the thumbnails for positions first to last as one row and stores each in its m_items
    // entry, so those entries must already exist. The object name carries the window count, not
    // the position: position 5 gives btnSplit_16 or btnCustomSplit_16.
    auto buttonRow = [this, layout](int first, int last, bool custom) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        for (int p = first; p <= last; ++p) {
            auto* button = new CustomSplitButton(this);
            button->setFixedSize(30, 24);
            button->setObjectName(QStringLiteral("%1_%2").arg(custom ? QStringLiteral("btnCustomSplit") : QStringLiteral("btnSplit")).arg(kWindowCounts[p]));
            if (custom)
                m_items[p].customButton = button;
            else
                m_items[p].normalButton = button;
            row->addWidget(button);
        }
        row->addStretch();
        layout->addLayout(row);
    };
    for (int p = 0; p < kPositions; ++p)
        m_items.append(LikeSplitItem_t{});
    labelRow(makeLabel(tr("Normal Split"), "label_3"));
    buttonRow(0, 4, false);
    buttonRow(5, 8, false);
    labelRow(makeLabel(tr("Custom Split"), "label_4"));
    buttonRow(0, 4, true);
    buttonRow(5, 8, true);
    auto* editRow = new QHBoxLayout;
    editRow->addStretch();
    m_editButton = new PixmapButtonEx(this);
    m_editButton->setObjectName(QStringLiteral("btnEditSplit"));
    m_editButton->setFixedSize(21, 17);
    m_editButton->setToolTip(tr("Edit split"));
    editRow->addWidget(m_editButton);
    editRow->addSpacing(4);
    layout->addLayout(editRow);
}

// Called at construction and again after the editor reports OK, so that edited templates show up
// in the popup.
void CustomSplit::LoadCustomThumbnails()
{
    if (m_store != nullptr) {
        for (int i = 0; i < m_store->nCustomCount && i < CWndSplitConfig::GroupSize; ++i)
            m_local[i] = m_store->customSplits[i];
    }
    for (int p = 0; p < kPositions; ++p) {
        SplitInfo_t record;
        record.Zero();
        // Read by split index, not by position: the 64 window thumbnail at position 8 shows record
        // 11. Without a store the thumbnail gets the zeroed record.
        if (m_store != nullptr)
            record = m_store->customSplits[kSplitIndexes[p]];
        m_items[p].customButton->SetSplitInfo(record);
    }
}

// An unknown type falls back to 4 windows rather than to an error value, so callers that must
// reject bad types have to check the range themselves.
int CustomSplit::GetWindowCount(int likeType)
{
    if (likeType < 0 || likeType >= kPositions)
        return 4;
    return kWindowCounts[likeType];
}

int CustomSplit::SplitIndexOfPosition(int position)
{
    return position >= 0 && position < kPositions ? kSplitIndexes[position] : -1;
}

// Split indexes without a thumbnail, such as 5, give -1, and the callers then leave the selection
// as it is.
int CustomSplit::PositionOfSplitIndex(int splitIndex)
{
    for (int p = 0; p < kPositions; ++p) {
        if (kSplitIndexes[p] == splitIndex)
            return p;
    }
    return -1;
}

// Makes a normal layout the only selection. The custom side is reset to a null button and index
// -1, so that the hover timer cannot highlight an old custom choice and GetSelectIndex reports
// none. The position is not checked and must be 0 to 8.
void CustomSplit::SelectNormal(int position)
{
    for (const LikeSplitItem_t& item : qAsConst(m_items))
        item.normalButton->SetSelected(false);
    m_selectedNormal = m_items[position].normalButton;
    m_selectedNormal->SetSelected(true);
    m_normalIndex = kSplitIndexes[position];
    if (m_selectedCustom != nullptr)
        m_selectedCustom->SetSelected(false);
    m_selectedCustom = nullptr;
    m_customIndex = -1;
}

// The mirror of SelectNormal. The index kept here is the public custom one: position 5 has split
// index 6 and is stored as 106.
void CustomSplit::SelectCustom(int position)
{
    for (const LikeSplitItem_t& item : qAsConst(m_items))
        item.customButton->SetSelected(false);
    m_selectedCustom = m_items[position].customButton;
    m_selectedCustom->SetSelected(true);
    m_customIndex = 100 + kSplitIndexes[position];
    if (m_selectedNormal != nullptr)
        m_selectedNormal->SetSelected(false);
    m_selectedNormal = nullptr;
    m_normalIndex = -1;
}

void CustomSplit::SetNormalSplitMode(int splitIndex)
{
    const int position = PositionOfSplitIndex(splitIndex);
    if (position >= 0)
        SelectNormal(position);
}

// Takes a custom index with its offset. 106 becomes split index 6 and selects position 5; 105 has
// no thumbnail and -1 is no custom index, so both are ignored.
void CustomSplit::SetSelectIndex(int nIndex)
{
    const int position = PositionOfSplitIndex(nIndex - 100);
    if (nIndex >= 100 && position >= 0)
        SelectCustom(position);
}

// Reloads the thumbnails, then repeats the current custom selection. The argument is not used, so
// a newly chosen template must already have been set through SetSelectIndex. While a normal layout
// is selected, m_customIndex is -1 and the second call does nothing.
void CustomSplit::OnOKSplit(int /*nIndex*/)
{
    LoadCustomThumbnails();
    SetSelectIndex(m_customIndex);
}

// Finds the position of the thumbnail that sent a signal and tells which group it belongs to. On
// -1 the flag is left untouched.
int CustomSplit::ItemOfButton(QObject* button, bool* normal) const
{
    for (int p = 0; p < m_items.size(); ++p) {
        if (m_items.at(p).normalButton == button) {
            *normal = true;
            return p;
        }
        if (m_items.at(p).customButton == button) {
            *normal = false;
            return p;
        }
    }
    return -1;
}

void CustomSplit::OnNormalClicked(int position)
{
    SelectNormal(position);
    // The normal signal carries a window count, whereas the custom one carries an index: position
    // 5 sends 16 from here but 106 from OnCustomClicked.
    emit SignalNormalSplit(kWindowCounts[position]);
}

void CustomSplit::OnCustomClicked(int position)
{
    SelectCustom(position);
    emit SignalCustomSplit(100 + kSplitIndexes[position]);
}

void CustomSplit::OnBtnSplit_1Clicked() { OnNormalClicked(0); }
void CustomSplit::OnBtnSplit_4Clicked() { OnNormalClicked(1); }
void CustomSplit::OnBtnSplit_6Clicked() { OnNormalClicked(2); }
void CustomSplit::OnBtnSplit_8Clicked() { OnNormalClicked(3); }
void CustomSplit::OnBtnSplit_9Clicked() { OnNormalClicked(4); }
void CustomSplit::OnBtnSplit_16Clicked() { OnNormalClicked(5); }
void CustomSplit::OnBtnSplit_25Clicked() { OnNormalClicked(6); }
void CustomSplit::OnBtnSplit_36Clicked() { OnNormalClicked(7); }
void CustomSplit::OnBtnSplit_64Clicked() { OnNormalClicked(8); }

void CustomSplit::OnSplit_1() { OnCustomClicked(0); }
void CustomSplit::OnSplit_4() { OnCustomClicked(1); }
void CustomSplit::OnSplit_6() { OnCustomClicked(2); }
void CustomSplit::OnSplit_8() { OnCustomClicked(3); }
void CustomSplit::OnSplit_9() { OnCustomClicked(4); }
void CustomSplit::OnSplit_16() { OnCustomClicked(5); }
void CustomSplit::OnSplit_25() { OnCustomClicked(6); }
void CustomSplit::OnSplit_36() { OnCustomClicked(7); }
void CustomSplit::OnSplit_64() { OnCustomClicked(8); }

// Rebuilds the marks from the saved favourites. Everything is cleared first, so a favourite that
// has been replaced in the settings loses its mark. With emitSignal the host also hears of each
// valid favourite.
void CustomSplit::RefreshLikeMarks(bool emitSignal)
{
    for (LikeSplitItem_t& item : m_items) {
        item.liked = false;
        item.notLikeMark->hide();
        item.likeMark->hide();
    }
    const QSystem* system = QSystem::GetInstance();
    for (int type : system->m_SystemConfig.LikeSplite) {
        // Entries outside 0 to 8 are skipped, as they would index past m_items.
        if (type < 0 || type >= kPositions)
            continue;
        LikeSplitItem_t& item = m_items[type];
        item.liked = true;
        item.notLikeMark->hide();
        item.likeMark->show();
        if (emitSignal)
            emit SignalLikeSplit(type, GetWindowCount(type));
    }
}

// Both marks are connected here, but only the one for a layout not yet liked matches; clicking the
// other changes nothing, so a favourite cannot be removed this way.
void CustomSplit::OnLike()
{
    for (LikeSplitItem_t& item : m_items) {
        if (sender() == item.notLikeMark) {
            item.liked = true;
            item.notLikeMark->hide();
            item.likeMark->show();
            emit SignalLikeSplit(item.likeType, GetWindowCount(item.likeType));
            return;
        }
    }
}

// The reference lets one function serve both groups. The old timer is killed first because its id
// would be lost on overwriting, and it would then go on firing with no way to stop it.
void CustomSplit::RestartTimer(int& timerId)
{
    if (timerId != 0)
        killTimer(timerId);
    timerId = startTimer(300, Qt::CoarseTimer);
}

// Previews the thumbnail under the mouse. The group's pending timer is stopped first, otherwise it
// would highlight the selected thumbnail next to the hovered one. m_selectedNormal and
// m_selectedCustom stay unchanged, so the real choice can be restored. It relies on sender() and
// so only works when invoked by a signal.
void CustomSplit::OnBtnEnter()
{
    bool normal = true;
    const int p = ItemOfButton(sender(), &normal);
    if (p < 0)
        return;
    LikeSplitItem_t& item = m_items[p];
    if (normal) {
        if (m_normalTimer != 0) {
            killTimer(m_normalTimer);
            m_normalTimer = 0;
        }
        for (const LikeSplitItem_t& other : qAsConst(m_items))
            other.normalButton->SetSelected(false);
        item.normalButton->SetSelected(true);
        item.likeMark->setVisible(item.liked);
        item.notLikeMark->setVisible(!item.liked);
    } else {
        if (m_customTimer != 0) {
            killTimer(m_customTimer);
            m_customTimer = 0;
        }
        for (const LikeSplitItem_t& other : qAsConst(m_items))
            other.customButton->SetSelected(false);
        item.customButton->SetSelected(true);
    }
}

// Clears the group's highlight and leaves its return to the timer 300 ms later. Moving on to a
// neighbour within that time stops the timer, so the highlight does not jump back to the selection
// in between.
void CustomSplit::OnBtnLeave()
{
    bool normal = true;
    const int p = ItemOfButton(sender(), &normal);
    if (p < 0)
        return;
    LikeSplitItem_t& item = m_items[p];
    if (normal) {
        RestartTimer(m_normalTimer);
        for (const LikeSplitItem_t& other : qAsConst(m_items))
            other.normalButton->SetSelected(false);
        item.notLikeMark->hide();
        // A favourite keeps its mark after the mouse has gone; the mark that offers to add one
        // shows only while hovering.
        item.likeMark->setVisible(item.liked);
    } else {
        RestartTimer(m_customTimer);
        for (const LikeSplitItem_t& other : qAsConst(m_items))
            other.customButton->SetSelected(false);
    }
}

// Puts the highlight back on the selected thumbnail. Only one group has a selection at a time, so
// for the other the pointer is null and its thumbnails stay unlit.
void CustomSplit::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_normalTimer && m_selectedNormal != nullptr)
        m_selectedNormal->SetSelected(true);
    else if (event->timerId() == m_customTimer && m_selectedCustom != nullptr)
        m_selectedCustom->SetSelected(true);
}

void CustomSplit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5);
    // The mask depends on the size, so it is rebuilt on each resize. It clips the corners to a
    // radius of 5 pixels.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void CustomSplit::paintEvent(QPaintEvent* /*event*/)
{
    // Drawn here rather than through the palette: a palette change inside a paint would ask for another.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(48, 49, 52));
}

void CustomSplit::PopUpAbove(QWidget* bar)
{
    // With the bar's top right corner at (1000, 900) and a popup of 222 by 230, the popup goes to
    // (776, 668), two pixels clear of that corner both ways.
    const QPoint corner = bar->mapToGlobal(QPoint(bar->width(), 0));
    int x = corner.x() - width() - 2;
    const int y = corner.y() - height() - 2;
    int desktopWidth = 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        desktopWidth = screen->virtualGeometry().width();
    // On a desktop 1920 wide, a corner at 2000 gives x = 1776 and a right edge of 1998, so x is
    // pulled back to 1696.
    if (x + width() > desktopWidth)
        x = desktopWidth - width() - 2;
    move(x, y);
    show();
}

void CustomSplit::EditCustomLayouts(QWidget* parent, const std::function<void(int)>& onCustomSplit)
{
    EditCustomLayouts(TalClientApp().m_pWndSplitConfig, parent, onCustomSplit, true);
}

void CustomSplit::EditCustomLayouts(CWndSplitConfig* store, QWidget* parent,
                                    const std::function<void(int)>& onCustomSplit, bool selectChosen)
{
    hide();
    QCustomSplitDlg editor(store, parent);
    // Opens the editor on the template selected in the popup. With a normal layout selected the
    // index is -1, and the editor stays on the template it starts with.
    switch (GetSelectIndex()) {
    case 100: editor.OnSplit_1(); break;
    case 101: editor.OnSplit_4(); break;
    case 102: editor.OnSplit_6(); break;
    case 103: editor.OnSplit_8(); break;
    case 104: editor.OnSplit_9(); break;
    case 106: editor.OnSplit_16(); break;
    case 108: editor.OnSplit_25(); break;
    case 109: editor.OnSplit_36(); break;
    case 111: editor.OnSplit_64(); break;
    default: break;
    }
    // With parent as the context object, the callback is dropped if parent is destroyed.
    connect(&editor, &QCustomSplitDlg::sgnOnCustomSplit, parent, onCustomSplit);
    if (selectChosen)
        connect(&editor, &QCustomSplitDlg::sgnOnCustomSplit, this, &CustomSplit::SetSelectIndex);
    // The editor sends sgnOnCustomSplit before sgnOnOK, so a chosen template is already selected
    // when OnOKSplit reloads and selects again.
    connect(&editor, &QCustomSplitDlg::sgnOnOK, this, &CustomSplit::OnOKSplit);
    // Blocks until the dialog closes. The editor lives on the stack, so its connections end with
    // this call.
    editor.exec();
}

// The slots are used in turn, so a fourth favourite replaces the oldest. nextSlot must be 0 to 3
// on entry, where 3 means wrap to 0.
bool RememberLikeSplit(int (&likes)[3], int& nextSlot, int likeType, int windowCount)
{
    if (nextSlot == 3)
        nextSlot = 0;
    for (const int like : likes) {
        if (like == windowCount)
            return false;
    }
    // The two arrays hold different things: the tool bar keeps the window count and the settings
    // keep the favourite type. Liking type 5 with nextSlot 2 stores 16 here and 5 in the settings,
    // and leaves nextSlot at 3.
    likes[nextSlot] = windowCount;
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.LikeSplite[nextSlot] = likeType;
    system->SaveLikeSplits();
    ++nextSlot;
    return true;
}
