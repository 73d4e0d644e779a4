#include "lxgui/lxmessagebox.h"

#include "lxgui/lxmessagebox_windowblock.h"
#include "lxgui/lxmodalhook.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace LXGUI {

namespace {
// A text taller than this at the box's usual width is given a wider box and the height its lines take.
constexpr int kLongTextHeight = 160;
constexpr int kWideBoxWidth = 560;

struct ButtonText
{
    int code;
    const char* text;
};
// Order on screen: confirming buttons first.
const ButtonText kButtonTexts[] = {
    {LXMessageBox::Ok, QT_TRANSLATE_NOOP("LXGUI::LXMessageBox", "OK")},
    {LXMessageBox::Yes, QT_TRANSLATE_NOOP("LXGUI::LXMessageBox", "Yes")},
    {LXMessageBox::No, QT_TRANSLATE_NOOP("LXGUI::LXMessageBox", "No")},
    {LXMessageBox::Cancel, QT_TRANSLATE_NOOP("LXGUI::LXMessageBox", "Cancel")},
};

MessageBoxRequest Request(QWidget* parent, const QString& title, const QString& text, const QStringList& details,
                          int buttons)
{
    MessageBoxRequest request;
    request.parent = parent;
    request.title = title;
    request.text = text;
    request.details = details;
    request.buttons = buttons == LXMessageBox::NoButton ? LXMessageBox::Ok : buttons;
    return request;
}
} // namespace

LXMessageBox::LXMessageBox(QWidget* parent, const QString& title, const QString& text, int buttons,
                           const QStringList& details)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_buttons(buttons == NoButton ? Ok : buttons)
{
    setObjectName(QStringLiteral("LXMessageBox"));
    // The box is a child of the page that asks, so the page's own sheet (light pages give their labels dark
    // text) would reach its labels before the client's theme does: a sheet of the box's own comes first.
    setStyleSheet(QStringLiteral("QDialog#LXMessageBox { background-color: #1b1e23; border: 1px solid #3c424a; }"
                                 "QLabel#LXMessageBoxTitle { color: #f2f4f7; font-weight: bold;"
                                 " background-color: #2a2f36; }"
                                 "QLabel#LXMessageBoxText { color: #dfe3e8; background: transparent; }"
                                 "QListWidget#LXMessageBoxDetails { color: #dfe3e8; background-color: #14161a;"
                                 " border: 1px solid #3c424a; }"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(360);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("LXMessageBoxTitle"));
    m_title->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(m_title);

    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("LXMessageBoxText"));
    m_text->setWordWrap(true);
    m_text->setContentsMargins(20, 16, 20, 16);
    m_text->setMinimumHeight(60);
    // A dialog takes its height from the size hints, in which a wrapped text has no height for its width:
    // a long text (the notes of several stores at start) is given the height its lines take at the box's
    // width, so none is cut off, and scrolls where the screen has not that much room.
    const int longText = m_text->heightForWidth(kWideBoxWidth);
    if (details.isEmpty() && longText > kLongTextHeight) {
        setMinimumWidth(kWideBoxWidth);
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int room = screen != nullptr ? screen->availableGeometry().height() * 2 / 3 : 480;
        if (longText <= room) {
            m_text->setMinimumHeight(longText);
            layout->addWidget(m_text, 1);
        } else {
            auto* scroll = new QScrollArea(this);
            scroll->setObjectName(QStringLiteral("LXMessageBoxScroll"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setWidgetResizable(true);
            scroll->setWidget(m_text);
            // The box's own ground shows behind the text, as without the scroll.
            scroll->viewport()->setAutoFillBackground(false);
            m_text->setAutoFillBackground(false);
            scroll->setMinimumHeight(room);
            layout->addWidget(scroll, 1);
        }
    } else {
        // A text of a few lines has no height for its width in the hints either: it is given what its lines
        // take at the narrowest the box can be, so that at any width the box takes none is cut off.
        if (details.isEmpty())
            m_text->setMinimumHeight(std::max(m_text->minimumHeight(), m_text->heightForWidth(minimumWidth())));
        layout->addWidget(m_text, details.isEmpty() ? 1 : 0);
    }

    if (!details.isEmpty()) {
        // However many lines there are, the box keeps to a size that fits the screen: the list scrolls.
        m_details = new QListWidget(this);
        m_details->setObjectName(QStringLiteral("LXMessageBoxDetails"));
        m_details->setUniformItemSizes(true);
        m_details->setSelectionMode(QAbstractItemView::NoSelection);
        m_details->setFocusPolicy(Qt::NoFocus);
        m_details->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_details->setMinimumSize(480, 120);
        m_details->setMaximumHeight(260);
        m_details->addItems(details);
        auto* framed = new QHBoxLayout;
        framed->setContentsMargins(20, 0, 20, 12);
        framed->addWidget(m_details);
        layout->addLayout(framed, 1);
        // A dialog takes its height from the size hints, in which a wrapped text has no height for its
        // width: the text is given the height its lines take at the box's width, so none is cut off.
        const int width = 560;
        setMinimumWidth(width);
        m_text->setMinimumHeight(std::max(m_text->minimumHeight(), m_text->heightForWidth(width)));
    }

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const ButtonText& b : kButtonTexts) {
        if (!(m_buttons & b.code))
            continue;
        auto* button = new QPushButton(tr(b.text), this);
        button->setObjectName(QStringLiteral("LXMessageBoxButton_%1").arg(b.code, 0, 16));
        button->setProperty("lxButtonCode", b.code);
        const int code = b.code;
        connect(button, &QPushButton::clicked, this, [this, code] { Press(code); });
        row->addWidget(button);
    }
    row->addSpacing(12);
    layout->addLayout(row);
}

int LXMessageBox::ShowInformation(QWidget* parent, const QString& title, const QString& text, int buttons)
{
    return ShowInformation(parent, title, text, QStringList(), buttons);
}

int LXMessageBox::ShowInformation(QWidget* parent, const QString& title, const QString& text,
                                  const QStringList& details, int buttons)
{
    return Run(Request(parent, title, text, details, buttons));
}

int LXMessageBox::ShowClickOnly(QWidget* parent, const QString& title, const QString& text, int buttons)
{
    MessageBoxRequest request = Request(parent, title, text, QStringList(), buttons);
    request.clickOnly = true;
    return Run(request);
}

bool LXMessageBox::AnswerUnshown(const MessageBoxRequest& request, int* answer)
{
    if (LXModalHook::HasMessageBoxAnswerer()) {
        *answer = LXModalHook::AnswerMessageBox(request);
        return true;
    }
    if (qEnvironmentVariableIsSet("KORVANE_ANSWER_MESSAGE_BOXES")) {
        // An unattended run (a test starting the real program): say what the box said and confirm it.
        const int set = request.buttons;
        *answer = (set & Ok) ? Ok : (set & Yes) ? Yes : set;
        fprintf(stderr, "LXMessageBox [%s] %s\n", request.title.toUtf8().constData(), request.text.toUtf8().constData());
        for (const QString& line : request.details)
            fprintf(stderr, "LXMessageBox   %s\n", line.toUtf8().constData());
        fflush(stderr);
        return true;
    }
    return false;
}

void LXMessageBox::AskClickOnly(QWidget* parent, const QString& title, const QString& text, int buttons, Shown shown,
                                Answered answered)
{
    MessageBoxRequest request = Request(parent, title, text, QStringList(), buttons);
    request.clickOnly = true;
    Open(request, std::move(shown), std::move(answered));
}

void LXMessageBox::Tell(QWidget* parent, const QString& title, const QString& text)
{
    Open(Request(parent, title, text, QStringList(), Ok), Shown(), Answered());
}

void LXMessageBox::Open(const MessageBoxRequest& request, Shown shown, Answered answered)
{
    int answer = NoButton;
    if (AnswerUnshown(request, &answer)) {
        if (answered)
            answered(answer);
        return;
    }
    auto* box = new LXMessageBox(request.parent, request.title, request.text, request.buttons, request.details);
    if (request.clickOnly)
        box->SetClickOnly();
    // Only the window asked over waits for the answer: another call's window, another pop-up and the main
    // window go on taking clicks.
    if (request.parent != nullptr) {
        box->setWindowModality(Qt::NonModal);
        // A notice told over a window holds nothing back: the window may show the next request by then.
        if (request.clickOnly)
            box->m_block = new WindowBlock(box, request.parent->window());
    } else {
        box->setWindowModality(Qt::ApplicationModal);
    }
    // The answer is given once, whichever way the box goes.
    auto pending = std::make_shared<Answered>(std::move(answered));
    // A test's answerer holds the box until it returns: the box is deleted after that.
    const bool driven = LXModalHook::HasDialogAnswerer();
    QObject::connect(box, &QDialog::finished, box, [box, pending, driven] {
        const Answered answer = std::move(*pending);
        *pending = Answered();
        if (!driven)
            box->deleteLater();
        if (answer)
            answer(box->Answer());
    });
    QObject::connect(box, &QObject::destroyed, [pending] {
        if (!*pending)
            return;
        // The parent is being deleted: its asker hears of it once the deletion is over, when it can tell
        // whether it is still there.
        const Answered answer = std::move(*pending);
        *pending = Answered();
        QMetaObject::invokeMethod(
            qApp, [answer] { answer(NoButton); }, Qt::QueuedConnection);
    });
    if (shown)
        shown(box);
    if (driven) {
        // A test drives the box as it drives every dialog; the asker has it already, and may close it.
        QPointer<LXMessageBox> guard(box);
        LXModalHook::ExecDialog(box);
        if (guard && *pending)
            guard->done(NoButton);
        delete guard;
        return;
    }
    // open() would make a box without a parent window-modal to nothing.
    box->setResult(0);
    box->show();
}

QWidget* LXMessageBox::BlockedWindow() const
{
    return m_block != nullptr ? m_block->Blocked() : nullptr;
}

void LXMessageBox::Close()
{
    Press(NoButton);
}

int LXMessageBox::Run(const MessageBoxRequest& request)
{
    int unshown = NoButton;
    if (AnswerUnshown(request, &unshown))
        return unshown;
    // The box itself, run as every dialog is (a test without a box answerer may drive it as a dialog). It
    // lives on the heap: a parent deleted while it is open (the pop-up that asked goes) takes it along, and
    // the box then counts as closed without an answer.
    QPointer<LXMessageBox> box = new LXMessageBox(request.parent, request.title, request.text, request.buttons,
                                                  request.details);
    if (request.clickOnly)
        box->SetClickOnly();
    LXModalHook::ExecDialog(box);
    if (!box)
        return NoButton;
    const int answer = box->Answer();
    delete box;
    return answer;
}

QString LXMessageBox::Title() const
{
    return m_title->text();
}

QString LXMessageBox::Text() const
{
    return m_text->text();
}

void LXMessageBox::Press(int button)
{
    m_answer = button;
    done(button);
}

void LXMessageBox::SetClickOnly()
{
    m_clickOnly = true;
    // A button that took the keyboard at a press (one that slid off it, say) would press itself on Space:
    // no button takes the focus, and keys that reach one anyway are dropped.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
        if (button->hasFocus())
            button->clearFocus();
    }
}

bool LXMessageBox::IsAnsweringKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

bool LXMessageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_clickOnly && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                        event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsAnsweringKey(key->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LXMessageBox::keyPressEvent(QKeyEvent* event)
{
    if (m_clickOnly && IsAnsweringKey(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int LXMessageBox::CloseAnswer() const
{
    if (m_buttons & Cancel)
        return Cancel;
    if (m_buttons & No)
        return No;
    if (m_buttons & Ok)
        return Ok;
    return m_buttons;
}

void LXMessageBox::reject()
{
    // Escape closes a click-only box as declined, never as its OK (a box of OK alone answers nothing).
    const int answer = CloseAnswer();
    Press(m_clickOnly && answer == Ok ? NoButton : answer);
}

} // namespace LXGUI
