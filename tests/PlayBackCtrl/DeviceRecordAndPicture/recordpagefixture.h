#pragma once

#include <memory>
#include <vector>

#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/Query/recordqueryfixture.h"
#include "nexa/logralogsearch.h"
#include "nexa/lumarender.h"
#include "sim/simframe.h"
#include "sim/simrecords.h"
#include "support/testdeadline.h"

// The device's form of a local second.
inline Nexa::TalRecordTime DeviceTime(int64_t secs)
{
    Nexa::TalRecordTime t;
    SecsToDeviceTime(uint64_t(secs), t);
    return t;
}

inline int SecondOfDay(int64_t secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).time().msecsSinceStartOfDay() / 1000;
}

// How many entries of that type the client's operation log holds.
inline int LogCount(int type)
{
    int count = 0;
    for (const Nexa::ClientLogInfo& entry : TalClientApp().m_pClientLogSearchComponent->GetLogs())
        count += entry.nLogType == type ? 1 : 0;
    return count;
}

// The answer of a record query of the device's channels 0 .. count - 1 over [from, to): each channel's
// records of the simulated site, as the device lists them.
inline std::unique_ptr<Nexa::QueryRecFileSet> SimRecordAnswer(qint64 device, int count, int64_t from, int64_t to)
{
    std::unique_ptr<Nexa::QueryRecFileSet> set(new Nexa::QueryRecFileSet);
    set->nChannelCount = count;
    set->tBegin = from;
    set->tEnd = to;
    set->pRecFiles = new Nexa::RecFiles[size_t(count)];
    for (int k = 0; k < count; ++k) {
        const std::vector<Sim::RecordSpan> spans = Sim::RecordsBetween(k, from, to);
        Nexa::RecFiles& entry = set->pRecFiles[k];
        qstrncpy(entry.szCameraId, RecordQuerySite::ChannelId(device, k).toUtf8().constData(),
                 sizeof entry.szCameraId);
        entry.nValue = 1;
        entry.nRecordCount = int(spans.size());
        entry.pFiles = new Nexa::TalRecordFile[spans.size()];
        for (size_t j = 0; j < spans.size(); ++j) {
            Nexa::TalRecordFile& file = entry.pFiles[j];
            file.nChannel = int32_t((k << 16) | int(j));
            qstrncpy(file.szFileName, spans[j].fileName.c_str(), sizeof file.szFileName);
            file.stStartTime = DeviceTime(spans[j].startSecs);
            file.stEndTime = DeviceTime(spans[j].endSecs);
            file.nRecordType = uint8_t(spans[j].type);
            file.nFileSizeKb = uint32_t(spans[j].sizeBytes / 1024);
        }
    }
    return set;
}

// Hands the page a query of every record type over the answer's span and then the answer, as the query
// panel does once the device answered. The answer must outlive the page's use of it.
inline void GiveRecordAnswer(DeviceRecordMainWgt& page, Nexa::QueryRecFileSet* set)
{
    QueryCondtion_t condition;
    condition.iRecordType = 143;
    condition.uBeginTime = uint32_t(set->tBegin);
    condition.uEndTime = uint32_t(set->tEnd);
    page.OnGetQueryCondition(0, condition, ViewItemData());
    page.SetQueryResult(set);
    page.OnQueryRecordHandling();
}

// What the record page plays from in a test: one recorder of a simulated site logged in, and the render and
// playback components over it, handed to the application object as start-up does. A test class derives from
// it and calls StartPlayback and StopPlayback from its initTestCase and cleanupTestCase.
class RecordPagePlayback
{
protected:
    // False when the site or a component did not come up (the failure is recorded).
    bool StartPlayback(const char* siteXml, const char* name, const char* address)
    {
        m_site.reset(new RecordQuerySite(siteXml, {{name, address, "admin"}}));
        if (!m_site->Ready())
            return false;
        m_recorder = m_site->Device(name);
        m_render = m_renderInstance.CreateRenderInstance();
        m_playback = m_playbackInstance.CreatePlaybackInstance();
        if (m_render->Init() != 0 || m_playback->Init(m_site->Entity(), m_site->Query()) != 0) {
            QTest::qFail("the render or playback component did not start", __FILE__, __LINE__);
            return false;
        }
        TalClientApp().m_pRenderComponent = m_render;
        TalClientApp().m_pPlaybackComponent = m_playback;
        return true;
    }

    void StopPlayback()
    {
        if (m_playback)
            m_playback->UnInit();
        TalClientApp().m_pPlaybackComponent = nullptr;
        TalClientApp().m_pRenderComponent = nullptr;
        if (m_render)
            m_render->UnInit();
        m_answers.clear();
        m_site.reset();
    }

    QString ChannelId(int number) const { return RecordQuerySite::ChannelId(m_recorder, number); }

    // Gives the page the answer of a query of the recorder's channels 0 .. count - 1 over [from, to); the
    // answer is kept until StopPlayback.
    void GiveAnswer(DeviceRecordMainWgt& page, int count, int64_t from, int64_t to)
    {
        m_answers.push_back(SimRecordAnswer(m_recorder, count, from, to));
        GiveRecordAnswer(page, m_answers.back().get());
    }

    // A record page of that size, shown; null when it did not come up on the screen.
    static std::unique_ptr<DeviceRecordMainWgt> NewShownPage(const QSize& size)
    {
        std::unique_ptr<DeviceRecordMainWgt> page(new DeviceRecordMainWgt);
        page->resize(size);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        return page;
    }

    // The frame tag of what window n shows now; false before a tagged frame is shown.
    bool ShownTag(DeviceRecordMainWgt& page, int n, Sim::FrameTag* tag) const
    {
        const int port = page.WndInfo(n)->nPort;
        return port != 0 && Sim::DecodeFrameTag(m_render->GetShownFrame(port), tag);
    }

    int64_t ShownMs(DeviceRecordMainWgt& page, int n) const
    {
        return m_render->GetShownTimeMs(page.WndInfo(n)->nPort);
    }

    // Waits until window n shows video (first data handled).
    bool WaitPlaying(DeviceRecordMainWgt& page, int n, int timeoutMs = KorvaneTest::WaitMs(10000)) const
    {
        return QTest::qWaitFor(
            [&]() {
                const PlayBackCtrl_Wnd_Info* info = page.WndInfo(n);
                return info->iPlayState == 1 && info->tFirstDataTime != 0 && ShownMs(page, n) != 0;
            },
            timeoutMs);
    }

    std::unique_ptr<RecordQuerySite> m_site;
    qint64 m_recorder = -1;
    Nexa::CRenderInstance m_renderInstance;
    Nexa::IRenderComponent* m_render = nullptr;
    Nexa::CPlaybackInstance m_playbackInstance;
    Nexa::IPlaybackComponent* m_playback = nullptr;
    std::vector<std::unique_ptr<Nexa::QueryRecFileSet>> m_answers;
};
