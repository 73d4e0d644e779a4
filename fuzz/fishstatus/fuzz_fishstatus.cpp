// The live view's fisheye status file (FishStatus.txt, with its last good copy) as the live-view pages read
// it when a fisheye stream starts, and as a page removes a channel's line. The input's pieces (see
// fuzzpieces.h) are the file and its copy, in that order; a file without a piece is not there. Whatever the
// file held, both pages (the main one and an embedded one) answer for every line of the file just what that
// line says, and a channel one of them removes is gone from it and from the file, which keeps every other
// line it held and gains none.
#include <cstdlib>
#include <string>

#include <QFile>
#include <QList>
#include <QPair>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "lxgui/lxmodalhook.h"

namespace {
struct Line
{
    std::string channel;
    int installType = 0;
    int displayMode = 0;
};

// The lines of the file as the video area writes them: "channel,install type,display mode" and a line feed.
QList<Line> LinesOf(const QByteArray& bytes)
{
    QList<Line> lines;
    const QList<QByteArray> texts = bytes.split('\n');
    for (int i = 0; i + 1 < texts.size(); ++i) {
        QByteArray text = texts.at(i);
        if (text.endsWith('\r'))
            text.chop(1);
        const QList<QByteArray> fields = text.split(',');
        if (fields.size() == 3)
            lines.append({fields.at(0).toStdString(), fields.at(1).toInt(), fields.at(2).toInt()});
    }
    return lines;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The main live-view page and the one embedded in another module: each keeps what it read of the file.
QRealMonitorDlg* g_pages[2] = {};

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    // The operator's note on a damaged file is a message box: answered at once.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(
        [](const LXGUI::MessageBoxRequest& request) { return request.buttons & -request.buttons; });
    for (QRealMonitorDlg*& page : g_pages)
        page = new QRealMonitorDlg(nullptr);
    return 0;
}

namespace {
// The page answers for every line of the file just what the line says; the last line of a channel holds.
void CheckAnswers(QRealMonitorDlg& page, const QList<Line>& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const Line& line = lines.at(i);
        if (!page.HasFishStatus(line.channel))
            std::abort();
        bool later = false;
        for (int j = i + 1; j < lines.size(); ++j)
            later = later || lines.at(j).channel == line.channel;
        if (!later && (page.GetFishInstallType(line.channel) != line.installType
                       || page.GetFishDisplayMode(line.channel) != line.displayMode))
            std::abort();
    }
}

// A channel removed by one page is gone from it and from the file, and no line comes back that the file
// did not hold.
void Remove(QRealMonitorDlg& page, const std::string& channel, const QString& path)
{
    const QList<Line> before = LinesOf(ReadAll(path));
    if (!page.RemoveFishStatus(channel) || page.HasFishStatus(channel))
        std::abort();
    for (const Line& line : LinesOf(ReadAll(path))) {
        bool held = false;
        for (const Line& old : before)
            held = held || (old.channel == line.channel && old.installType == line.installType
                            && old.displayMode == line.displayMode);
        if (line.channel == channel || !held)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::WriteConfigAndCopy(QStringLiteral("FishStatus.txt"), FuzzPieces::Split(data, size));
    const QString path = g_pages[0]->GetPlayCtrl()->GetFishStatusPath();
    for (QRealMonitorDlg* page : g_pages)
        page->LoadFishStatus();
    const QList<Line> lines = LinesOf(ReadAll(path));
    CheckAnswers(*g_pages[0], lines);
    CheckAnswers(*g_pages[1], lines);
    // Each page removes a channel: the second still holds what it read before the first removed its own.
    if (!lines.isEmpty())
        Remove(*g_pages[0], lines.first().channel, path);
    if (lines.size() > 1 && lines.last().channel != lines.first().channel)
        Remove(*g_pages[1], lines.last().channel, path);
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
