#include "AlarmCtrl/qivsfaceatlasdlg.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>

#include "AlarmCtrl/qivsfaceatlas.h"
#include "AlarmCtrl/qivspicwidget.h"
#include "AlarmCtrl/qivsruleparser.h"
#include "AlarmCtrl/qpicloaderthread.h"
#include "orbsdk/orbsdkivspicmsg.h"

namespace {
const int kWidth = 500;
const int kExpandedHeight = 590;
const int kContractedHeight = 335;
const int kFaceRecognitionType = 579;
const char kPlaceholderPath[] = "Skin/theme1/Ivs/InvalidFace.bmp";

// The inclusive bottom and right edges of a widget's geometry.
int Bottom(const QWidget* w)
{
    return w->geometry().bottom();
}

int Right(const QWidget* w)
{
    return w->geometry().right();
}
} // namespace

QIvsFaceAtlasDlg::QIvsFaceAtlasDlg(QWidget* parent)
    : QIvsAlarmAtlasDlg(parent, new QIvsFaceAtlas, OrbSdk::ORBSDK_MSG_IVS_FACE_PIC, tr("Ivs Face"))
    , m_pParser(new QIvsRuleParser)
{
    m_placeholder.load(QString::fromLatin1(kPlaceholderPath));

    m_lblIDTip = MakeLabel(QStringLiteral("lblIDTip"), tr("Identity Card:"));
    m_lblNameTip = MakeLabel(QStringLiteral("lblNameTip"), tr("Name:"));
    m_lblTimeTip = MakeLabel(QStringLiteral("lblTimeTip"), tr("Time:"));
    m_lblSourceTip = MakeLabel(QStringLiteral("lblSourceTip"), tr("Source:"));
    m_lblID = MakeLabel(QStringLiteral("lblID"), QString());
    m_lblName = MakeLabel(QStringLiteral("lblName"), QString());
    m_lblTime = MakeLabel(QStringLiteral("lblTime"), QString());
    m_lblSource = MakeLabel(QStringLiteral("lblSource"), QString());
    m_lblRecognitionInfo = MakeLabel(QStringLiteral("lblRecognitionInfo"), tr("There is no recognition infomation!"));
    m_lblRecognitionInfo->setAlignment(Qt::AlignCenter);

    for (int i = 0; i < CandidateCells; ++i) {
        m_candidates[i] = new QIvsPicWidget(this);
        m_candidates[i]->setObjectName(QStringLiteral("candidate%1").arg(i));
        m_candidates[i]->resize(130, 110);
        m_candidates[i]->SetImage(m_placeholder, QIvsPicWidget::ModeStretched, false);
        m_similarity[i] = new QLabel(this);
        m_similarity[i]->setObjectName(QStringLiteral("similarity%1").arg(i));
        m_similarity[i]->setAlignment(Qt::AlignCenter);
    }

    resize(kWidth, kExpandedHeight);
    LayoutDetails();
    OnContract();
    ShowRecognitionInfo(false);
}

QIvsFaceAtlasDlg::~QIvsFaceAtlasDlg()
{
    for (int i = 0; i < CandidateCells; ++i) {
        delete m_similarity[i];
        delete m_candidates[i];
    }
}

QLabel* QIvsFaceAtlasDlg::MakeLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    return label;
}

QIvsPicWidget* QIvsFaceAtlasDlg::CandidateCell(int i) const
{
    return i >= 0 && i < CandidateCells ? m_candidates[i] : nullptr;
}

QLabel* QIvsFaceAtlasDlg::SimilarityLabel(int i) const
{
    return i >= 0 && i < CandidateCells ? m_similarity[i] : nullptr;
}

void QIvsFaceAtlasDlg::OnContract()
{
    resize(width(), kContractedHeight);
}

void QIvsFaceAtlasDlg::OnExpand()
{
    // The details lie below the picture area: the dialog grows to show them.
    resize(width(), kExpandedHeight);
}

void QIvsFaceAtlasDlg::Reset()
{
    OnContract();
    ShowRecognitionInfo(false);
    Atlas()->Clear();
}

void QIvsFaceAtlasDlg::ShowRecognitionInfo(bool on)
{
    m_lblRecognitionInfo->setVisible(!on);
    for (QLabel* label : {m_lblIDTip, m_lblNameTip, m_lblTimeTip, m_lblSourceTip, m_lblID, m_lblName, m_lblTime,
                          m_lblSource})
        label->setVisible(on);
    for (int i = 0; i < CandidateCells; ++i) {
        m_similarity[i]->setVisible(on);
        m_candidates[i]->setVisible(on);
    }
}

void QIvsFaceAtlasDlg::OnIvsAlarmNotify(int nAlarmType, unsigned long long nTime, QString strSource,
                                        QString strRulePath, QString strPicPath, bool bShowPic)
{
    IvsAtlasAlarmRecord record;
    record.nAlarmType = nAlarmType;
    record.nTime = nTime;
    record.strSource = strSource;
    record.strRulePath = strRulePath;
    record.strPicPath = strPicPath;
    m_records.insert(CurrentIndex(), record);
    QIvsAlarmAtlasDlg::OnIvsAlarmNotify(nAlarmType, nTime, strSource, strRulePath, strPicPath, bShowPic);
}

void QIvsFaceAtlasDlg::ClearRecognitionInfo()
{
    for (QLabel* label : {m_lblID, m_lblName, m_lblTime, m_lblSource})
        label->clear();
    for (int i = 0; i < CandidateCells; ++i) {
        m_similarity[i]->clear();
        m_candidates[i]->SetImage(m_placeholder, QIvsPicWidget::ModeStretched, false);
    }
}

void QIvsFaceAtlasDlg::OnPicClicked(int nId)
{
    const auto found = m_records.constFind(nId);
    if (found == m_records.constEnd())
        return;
    const IvsAtlasAlarmRecord record = found.value();
    OnExpand();
    m_pParser->Parse(record.strRulePath.toLocal8Bit().constData());
    if (m_pParser->GetAlarmType() != kFaceRecognitionType) {
        ShowRecognitionInfo(false);
        return;
    }
    // Details of an earlier alarm never stay beside this one's.
    ClearRecognitionInfo();
    const int count = qMin(m_pParser->GetCandidateCount(), static_cast<int>(CandidateCells));
    QFile file(record.strPicPath);
    if (file.open(QIODevice::ReadOnly)) {
        for (int i = 0; i < count; ++i) {
            IvsFaceCandidate candidate;
            if (m_pParser->GetCandidate(i, candidate) != 0)
                continue;
            if (i == 0) {
                m_lblID->setText(QString::fromUtf8(candidate.szID));
                m_lblName->setText(QString::fromUtf8(candidate.szName));
                m_lblTime->setText(QDateTime::fromSecsSinceEpoch(static_cast<quint32>(record.nTime))
                                       .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
                m_lblSource->setText(record.strSource);
            }
            m_similarity[i]->setText(tr("Similarity ") + QStringLiteral("(%1%)").arg(candidate.nSimilarity));
            QByteArray bytes;
            const QPicLoaderThread::SegmentResult read =
                QPicLoaderThread::ReadSegment(file, candidate.nOffset, candidate.nLength, bytes);
            if (read == QPicLoaderThread::SegmentReadFailed)
                return;
            // A range outside the file leaves that candidate's face as it is.
            if (read == QPicLoaderThread::SegmentRefused)
                continue;
            QImage face;
            if (face.loadFromData(bytes))
                m_candidates[i]->SetImage(face, QIvsPicWidget::ModeStretched, false);
        }
        file.close();
    }
    ShowRecognitionInfo(true);
}

void QIvsFaceAtlasDlg::OnPicDblClicked(int)
{
}

void QIvsFaceAtlasDlg::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXDialog::resizeEvent(event);
    LayoutDetails();
}

void QIvsFaceAtlasDlg::LayoutDetails()
{
    if (!m_lblRecognitionInfo)
        return;
    const int w = width();
    PlaceScrollArea(265);
    m_lblRecognitionInfo->setGeometry(35, 460, w - 70, 20);
    QWidget* previous = ScrollArea();
    int gap = 25;
    const std::pair<QLabel*, QLabel*> rows[] = {
        {m_lblIDTip, m_lblID}, {m_lblNameTip, m_lblName}, {m_lblTimeTip, m_lblTime}, {m_lblSourceTip, m_lblSource}};
    for (const auto& row : rows) {
        row.first->setGeometry(35, Bottom(previous) + gap, 60, 20);
        row.second->setGeometry(Right(row.first) + 11, row.first->y(), w - 70, 20);
        previous = row.first;
        gap = 5;
    }
    for (int i = 0; i < CandidateCells; ++i) {
        m_candidates[i]->setGeometry(i * 150 + 35, Bottom(m_lblSourceTip) + 10, 130, 110);
        m_similarity[i]->setGeometry(i * 150 + 35, Bottom(m_candidates[i]) + 5, 130, 20);
    }
}
