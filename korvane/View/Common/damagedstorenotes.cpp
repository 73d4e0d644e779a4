#include "View/Common/damagedstorenotes.h"

#include <atomic>

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include "facetta/damagedstores.h"
#include "lxgui/lxmessagebox.h"

namespace {
// One show waits in the GUI thread's queue at a time; notes left meanwhile join it.
std::atomic<bool> g_showQueued{false};
// A box is up: notes left while the operator reads it follow in the next box, not in one stacked on it.
bool g_showing = false;

bool ShowNotes(QWidget* parent)
{
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    if (notes.isEmpty())
        return false;
    LXGUI::LXMessageBox::ShowInformation(parent, QCoreApplication::translate("DamagedStoreNotes", "Prompt"),
                                         notes.join(QStringLiteral("\n\n")));
    return true;
}

void ShowQueuedNotes()
{
    g_showQueued = false;
    if (g_showing)
        return;
    g_showing = true;
    while (ShowNotes(QApplication::activeWindow())) {
    }
    g_showing = false;
}

void QueueShow()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || g_showQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(app, &ShowQueuedNotes, Qt::QueuedConnection);
}
} // namespace

void ShowDamagedStoreNotes(QWidget* parent)
{
    ShowNotes(parent);
}

void ShowLateDamagedStoreNotes()
{
    Facetta::DamagedStores::SetNoteListener(&QueueShow);
    // A note left between the start-up's box and now waits for the same show.
    QueueShow();
}

void StopShowingLateDamagedStoreNotes()
{
    Facetta::DamagedStores::SetNoteListener(nullptr);
}
