/*
 * Stacks the configuration pages in one scrolling column and links them to a row of navigation
 * buttons. One index stands for the same page in m_pages, m_pieces and m_navigation, and
 * scrolling, button marking and error display rely on that. A press scrolls the column, and the
 * scroll position in turn marks the button. Saving checks the pages, copies their values into the
 * shared settings in memory, then writes the files; cancelling compares the pages with those
 * settings before closing.
 */
#include "View/SystemConfig/qsystemconfigdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "System/qsystem.h"
#include "View/Common/qnofocusitemdelegate.h"
#include "View/SystemConfig/isystemconfigio.h"
#include "View/SystemConfig/qsystemconfigpages.h"
#include "View/SystemConfig/qsystemconfigpiece.h"
#include "View/SystemConfig/qsystemconfigview.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxwaitdialog.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
const int kDialogWidth = 800;
const int kDialogHeight = 650;
const int kScrollDurationMs = 300;
// Dynamic property that carries the page index from ShowEventPage to the delayed OnMove.
const char kDestinationProperty[] = "dstIndex";
const int kNoticeButton = 0x4000;
const int kConsentButton = 0x400;
const int kRefuseButton = 0x2000;
} // namespace

QSystemConfigDlg::QSystemConfigDlg(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Other | Cancel, parent, CloseButton)
    , m_ui(new QSystemConfigView)
{
    setObjectName(QStringLiteral("QSystemConfigDlg"));
    // Creates the scroll area and its content widget, which InitDialog needs for the pages.
    m_ui->SetupUi(GetCentralWidget());
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kDialogWidth, kDialogHeight);
    InitDialog();
    SetTitle(tr("System Config"));
    SetButtonText(Other, tr("Apply"));
    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));
    m_saveAllowed = true;
}

QSystemConfigDlg::~QSystemConfigDlg()
{
    delete m_ui;
}

QScrollArea* QSystemConfigDlg::ScrollArea() const
{
    return m_ui->scrollArea;
}

void QSystemConfigDlg::InitDialog()
{
    // The path is relative to the working directory. If the file cannot be opened, the dialog goes
    // on without this style sheet.
    QFile css(QStringLiteral("./Skin/theme1/SystemConfig/QSystemConfigDlg.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    // Adds the navigation buttons, so it has to run before the loop below collects them.
    InitPages();

    for (QPushButton* button : m_ui->navigationButtons) {
        m_navigation.append(button);
        // Lets eventFilter take the mouse presses on the buttons.
        button->installEventFilter(this);
    }
    connect(m_ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &QSystemConfigDlg::OnScroll);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QSystemConfigDlg::OnCancel);
    connect(this, &LXCustomDialog::SignalOtherButtonClicked, this, &QSystemConfigDlg::OnApply);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &QSystemConfigDlg::OnSave);

    for (ISystemConfigIO* page : m_pages)
        page->LoadConfig();
}

void QSystemConfigDlg::InitPages()
{
    auto* column = new QVBoxLayout(m_ui->rightWnd);
    column->setContentsMargins(40, 18, 18, 18);
    column->setSpacing(18);

    // The table ends at the row whose caption is null. Its order fixes the order of pages and
    // buttons, and with it the shared index.
    for (const SystemConfigPageRow* row = SystemConfigPageRows(); row->caption != nullptr; ++row) {
        ISystemConfigIO* io = nullptr;
        // Hands back one page in two forms: the widget goes into the layout, the interface pointer
        // into m_pages for loading and saving.
        QWidget* page = row->create(&io);
        m_pages.append(io);
        m_ui->AddNavigationButton(QLatin1String(row->buttonName),
                                  QCoreApplication::translate("QSystemConfigView", row->buttonText));
        AddConfigPiece(tr(row->caption), page);
    }

    // Popup lists without the focus frame, as everywhere in the client.
    const QList<QComboBox*> combos = m_ui->scrollArea->findChildren<QComboBox*>();
    // Runs after the pages are in place, since the search finds just the combo boxes that exist by
    // now.
    for (QComboBox* combo : combos) {
        auto* view = new QListView(combo);
        // A view does not take ownership of its delegate; the parent given here is what deletes
        // it.
        view->setItemDelegate(new QNoFocusItemDelegate(view));
        combo->setView(view);
    }

    // Room below the last page, so that it too can be scrolled up to the top of the view.
    m_filler = new QWidget(m_ui->rightWnd);
    m_filler->setObjectName(QStringLiteral("wndFiller"));
    m_filler->resize(1, 1);
    // Must remain the last item of the column: UpdateFiller takes the last item as the filler and
    // the one before it as the last page.
    column->addWidget(m_filler);

    // The filler's height depends on the heights of the scroll area and of the last page, so
    // resizes of both are watched.
    m_ui->scrollArea->installEventFilter(this);
    if (!m_pieces.isEmpty())
        m_pieces.last()->installEventFilter(this);
}

void QSystemConfigDlg::AddConfigPiece(const QString& caption, QWidget* page)
{
    // Has no parent at first; adding it to the layout makes it a child of rightWnd.
    auto* piece = new QSystemConfigPiece(nullptr);
    piece->SetTitle(caption);
    piece->SetContentWidget(page);
    m_ui->rightWnd->layout()->addWidget(piece);
    m_pieces.append(piece);
}

int QSystemConfigDlg::IndexOfButton(const QString& objectName) const
{
    for (int i = 0; i < m_navigation.size(); ++i) {
        if (m_navigation.at(i)->objectName() == objectName)
            return i;
    }
    return -1;
}

int QSystemConfigDlg::exec()
{
    // Each run starts from the stored settings, so edits dropped by an earlier cancel do not
    // reappear.
    for (ISystemConfigIO* page : m_pages)
        page->LoadConfig();
    return LXCustomDialog::exec();
}

void QSystemConfigDlg::MoveToCenter()
{
    QWidget* parent = parentWidget();
    // Centres on the parent's parent and leaves the position alone if there is none. An owner at x
    // 100 with a width of 1600 puts the dialog at 100 + (1600 - 800) / 2 = 500.
    QWidget* owner = parent != nullptr ? parent->parentWidget() : nullptr;
    if (owner == nullptr)
        return;
    const QRect area = owner->geometry();
    setGeometry(area.x() + (area.width() - kDialogWidth) / 2, area.y() + (area.height() - kDialogHeight) / 2,
                kDialogWidth, kDialogHeight);
}

void QSystemConfigDlg::ShowEventPage(int delayMs)
{
    // The page index is kept now, but its scroll position is worked out when the timer fires, from
    // the layout at that moment. An unknown button gives -1, which ScrollToPage ignores.
    setProperty(kDestinationProperty, IndexOfButton(QStringLiteral("btnEvent")));
    QTimer::singleShot(delayMs, this, &QSystemConfigDlg::OnMove);
}

void QSystemConfigDlg::OnMove()
{
    ScrollToPage(property(kDestinationProperty).toInt());
}

// --- scrolling -----------------------------------------------------------------------------------------

int QSystemConfigDlg::PageScrollValue(int index) const
{
    if (index < 0 || index >= m_pieces.size())
        return -1;
    const QScrollBar* bar = m_ui->scrollArea->verticalScrollBar();
    // The first page goes to the very top, so the margin above it shows too.
    if (index == 0)
        return bar->minimum();
    const qint64 contentHeight = m_ui->rightWnd->height();
    if (contentHeight == 0)
        return -1;
    // The whole length of the content in scroll units. With a range of 0 to 1500 and a page step
    // of 500 it is 2000.
    const qint64 span = qint64(bar->maximum()) - bar->minimum() + bar->pageStep();
    const int spacing = m_ui->rightWnd->layout()->spacing();
    // Scales the point one spacing above the page to scroll units. With y 518, spacing 18, content
    // height 2000 and span 2000, the result is 500. The 64-bit span keeps the product from
    // overflowing.
    return int((m_pieces.at(index)->y() - spacing) * span / contentHeight);
}

int QSystemConfigDlg::PageIndexAt(int value) const
{
    if (m_pieces.isEmpty())
        return -1;
    const QScrollBar* bar = m_ui->scrollArea->verticalScrollBar();
    const qint64 span = qint64(bar->maximum()) - bar->minimum() + bar->pageStep();
    if (span <= 0)
        return -1;
    // The reverse of PageScrollValue: 500 * 2000 / 2000 gives content position 500.
    const qint64 scaled = qint64(value) * m_ui->rightWnd->height() / span;
    const int spacing = m_ui->rightWnd->layout()->spacing();
    // Searches from the bottom for the last page whose start has been reached. Subtracting the
    // same spacing as PageScrollValue makes a page at y 518 match at 500, so a finished jump marks
    // the page it aimed at.
    for (int i = m_pieces.size() - 1; i >= 1; --i) {
        if (m_pieces.at(i)->y() - spacing <= scaled)
            return i;
    }
    return 0;
}

void QSystemConfigDlg::ScrollToPage(int index)
{
    if (index < 0 || index >= m_navigation.size())
        return;
    SetScrollValue(PageScrollValue(index));
}

void QSystemConfigDlg::SetScrollValue(int value)
{
    // A second press for the same target lets the running scroll go on instead of restarting it.
    // After a finished scroll the target is -1, so a -1 from PageScrollValue also ends here.
    if (value == m_scrollTarget)
        return;
    // Two animations would pull the scroll bar in different directions, so the old one goes first.
    // The search covers the whole dialog: a property animation placed anywhere below it would be
    // stopped as well.
    const QList<QPropertyAnimation*> running = findChildren<QPropertyAnimation*>();
    for (QPropertyAnimation* animation : running) {
        animation->stop();
        delete animation;
    }
    m_scrollTarget = value;
    QScrollBar* bar = m_ui->scrollArea->verticalScrollBar();
    auto* animation = new QPropertyAnimation(bar, "value", this);
    connect(animation, &QPropertyAnimation::finished, this, &QSystemConfigDlg::OnScrollFinished);
    animation->setDuration(kScrollDurationMs);
    animation->setStartValue(bar->value());
    animation->setEndValue(value);
    // The object outlives its run; OnScrollFinished or the next SetScrollValue deletes it.
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

void QSystemConfigDlg::OnScrollFinished()
{
    auto* animation = qobject_cast<QPropertyAnimation*>(sender());
    if (animation == nullptr)
        return;
    // Clears the target, so that a press on the same button scrolls again after the operator has
    // moved the bar by hand.
    m_scrollTarget = -1;
    // The animation is still sending its signal here, so deletion waits for the event loop.
    animation->deleteLater();
}

void QSystemConfigDlg::OnScroll(int value)
{
    // Also runs for the steps of an animation, so on a long jump the marking passes through the
    // pages in between.
    const int index = PageIndexAt(value);
    if (index >= 0 && index < m_navigation.size())
        m_navigation.at(index)->setChecked(true);
}

void QSystemConfigDlg::UpdateFiller()
{
    QLayout* column = m_ui->rightWnd->layout();
    const int count = column->count();
    // Needs a page followed by the filler, both as real widgets; otherwise nothing is changed.
    if (count < 2 || column->itemAt(count - 1)->widget() == nullptr || column->itemAt(count - 2)->widget() == nullptr)
        return;
    QWidget* lastPiece = column->itemAt(count - 2)->widget();
    QWidget* filler = column->itemAt(count - 1)->widget();
    // For a view of 500, a last page of 200, spacing 18 and bottom margin 18, this gives 500 - 200
    // - 36 - 18 = 246. One spacing lies above the page, where PageScrollValue stops, and the other
    // between page and filler.
    const int height = m_ui->scrollArea->height() - lastPiece->height() - 2 * column->spacing()
                       - column->contentsMargins().bottom();
    // A last page taller than the view makes the result negative; it needs no filler.
    filler->setFixedHeight(qMax(0, height));
}

bool QSystemConfigDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* button = qobject_cast<QPushButton*>(watched);
        const int index = button != nullptr ? m_navigation.indexOf(button) : -1;
        if (index >= 0) {
            // The checked button follows the scroll position (OnScroll), never the press itself.
            ScrollToPage(index);
            return true;
        }
    }
    if (event->type() == QEvent::Resize)
        UpdateFiller();
    return LXCustomDialog::eventFilter(watched, event);
}

void QSystemConfigDlg::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Escape through reject(), without the question OnCancel asks about
    // unsaved edits.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    LXDialog::keyPressEvent(event);
}

// --- saving and closing --------------------------------------------------------------------------------

bool QSystemConfigDlg::SaveAllConfig()
{
    // A separate pass before saving, so that a refusal here leaves the stored settings as they
    // were.
    for (int k = 0; k < m_pages.size(); ++k) {
        if (!m_pages.at(k)->CheckInput()) {
            // The refusing page has just focused its field; that widget is noted before scrolling
            // and focused again afterwards.
            QWidget* marked = focusWidget();
            ScrollToPage(k);
            if (marked != nullptr)
                marked->setFocus();
            return false;
        }
    }
    // A refusal in this pass stops before the files are written, but the pages before it have
    // already put their values into memory.
    for (ISystemConfigIO* page : m_pages) {
        if (!page->SaveConfig())
            return false;
    }
    if (!WriteSettingsFiles()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                             tr("System config could not be saved. Please check that the "
                                                "configuration folder can be written."),
                                             kNoticeButton);
        return false;
    }
    TalClientApp().AddNotification(QString(), tr("System config is saved successfully."), 1);
    return true;
}

bool QSystemConfigDlg::WriteSettingsFiles()
{
    QSystem* system = QSystem::GetInstance();
    // On the GUI thread: besides writing, it detaches and rebuilds the title bars' shortcuts.
    const bool normalSaved = system->SaveNormalConfig();
    // Both paths are fetched before the background work starts and captured by value.
    const QString systemConfigPath = system->GetSystemConfigPath();
    const QString settingsPath = system->GetSettingsPath();
    const bool saved = LXGUI::LXSingleton<LXGUI::LXWaitDialogWatcher>::Instance()->RunInBackground(
        this, [system, normalSaved, systemConfigPath, settingsPath] {
            // Both saves run before the results are tested, so one failure does not keep the other
            // file from being written.
            const bool fileSaved = system->SaveFileConfig();
            const bool alarmSaved = system->SaveAlarmConfig();
            if (!normalSaved || !fileSaved || !alarmSaved)
                return false;
            // Backups are made only after the three saves have succeeded, so a failed save does
            // not reach the backup.
            Facetta::VudeveFun::BackupConfigFile(systemConfigPath);
            Facetta::VudeveFun::BackupConfigFile(settingsPath);
            return true;
        });
    if (!saved)
        WKL_ERROR("system config: a settings file was not written");
    return saved;
}

bool QSystemConfigDlg::OnApply()
{
    if (!m_saveAllowed)
        return false;
    // Turns away a second request that arrives while SaveAllConfig is still busy with messages or
    // the background write.
    m_saveAllowed = false;
    const bool saved = SaveAllConfig();
    m_saveAllowed = true;
    return saved;
}

bool QSystemConfigDlg::OnSave()
{
    // After a failed save the dialog stays open with the operator's entries.
    if (!OnApply())
        return false;
    accept();
    return true;
}

void QSystemConfigDlg::OnCancel()
{
    bool changed = false;
    for (ISystemConfigIO* page : m_pages) {
        if (page->IsChanged()) {
            changed = true;
            break;
        }
    }
    if (changed) {
        const int answer = LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Quit without saving?"),
                                                                kConsentButton | kRefuseButton);
        // Anything but clear consent keeps the dialog open.
        if (answer != kConsentButton)
            return;
    }
    reject();
}

void QSystemConfigDlg::OnCloseBtmClicked()
{
    // Takes the same path as Cancel, so closing this way also asks about unsaved edits.
    OnCancel();
}
